/*
 * Decides whether a request goes through a proxy, and splits the proxy setting into address and
 * login. The exemption list is consulted first, so a malformed setting raises no error for an
 * exempt host. Host and list are both lowered before the comparison, which therefore ignores ASCII
 * case.
 */
#include "platform/https/proxy.h"

#include <algorithm>
#include <cstdlib>

#include "platform/error.h"
#include "platform/text.h"

namespace pellan {
namespace {

std::string_view variable(const char* name, const char* fallbackName) {
  // A variable that is set but empty still counts: an empty https_proxy hides HTTPS_PROXY and
  // means no proxy.
  const char* value = std::getenv(name);
  value = value != nullptr ? value : std::getenv(fallbackName);
  return value != nullptr ? value : "";
}

bool isExempt(const std::string& host, const std::string& noProxy) {
  return std::ranges::any_of(split(noProxy, ','), [&host](std::string_view entry) {
    // "example.com", ".example.com" and "*.example.com" all end up as "example.com", which exempts
    // that host and "api.example.com", but not "notexample.com".
    takeRun(entry, " \t.");
    skip(entry, "*.");
    const std::string domain(trimEnd(entry));
    return domain == "*" || host == domain || (!domain.empty() && host.ends_with("." + domain));
  });
}

Proxy parseProxy(std::string_view text) {
  constexpr std::string_view scheme = "http://";
  if (toLower(text).starts_with(scheme)) {
    text.remove_prefix(scheme.size());
  }
  const bool hasOtherScheme = contains(text, "://");

  // Cut off by hand: a URL parser could take a piece of an unescaped password for the host.
  std::optional<std::string> credentials;
  // The last '@' counts, since a password may hold one: "me:p@ss@proxy:3128" gives the login
  // "me:p@ss".
  if (const size_t at = text.rfind('@'); at != std::string_view::npos) {
    const std::string_view login = text.substr(0, at);
    // The colon is looked for before decoding, so an escaped one in a user name doesn't pass for
    // the separator.
    credentials = percentDecode(login) + (contains(login, ":") ? "" : ":");
    text.remove_prefix(at + 1);
  }

  std::optional<Url> address = parseUrl("//" + std::string(text));
  if (hasOtherScheme || !address || address->host.empty()) {
    throw Error(
        "cannot use the proxy in https_proxy or HTTPS_PROXY: "
        "expected [http://][user:password@]host[:port]");
  }
  if (address->port.empty()) {
    address->port = "80";
  }
  return {*address, credentials};
}

}  // namespace

std::optional<Proxy> proxyFromEnvironment(std::string_view host) {
  return chooseProxy(host, variable("https_proxy", "HTTPS_PROXY"),
                     variable("no_proxy", "NO_PROXY"));
}

std::optional<Proxy> chooseProxy(std::string_view host, std::string_view httpsProxy,
                                 std::string_view noProxy) {
  if (httpsProxy.empty() || isExempt(toLower(host), toLower(noProxy))) {
    return std::nullopt;
  }
  return parseProxy(httpsProxy);
}

}  // namespace pellan
