#include "platform/url.h"

#include <vector>

#include <boost/url.hpp>

#include "platform/text.h"

namespace pellan {
namespace {

namespace urls = boost::urls;

// Boost 1.81 ends the host of "//10.0.0.1.example/" after the digits, and takes the rest of the
// name for the path. It treats "//host:80x" likewise.
bool authorityEndedEarly(const urls::url_view& url) {
  return url.has_authority() && !url.encoded_path().empty() && !url.is_path_absolute();
}

Url piecesOf(const urls::url_view& url) {
  return {.scheme = toLower(url.scheme()),
          .host = std::string(url.encoded_host_address()),
          .port = url.port(),
          .path = std::string(url.encoded_path()),
          .query = url.has_query() ? "?" + std::string(url.encoded_query()) : ""};
}

bool startsWithEscape(std::string_view text) {
  return skip(text, "%") && takeRun(text, "0123456789ABCDEFabcdef").size() >= 2;
}

// Escapes the characters that a URL can't hold, and leaves the escapes that are there.
std::string escapeStrays(std::string_view text) {
  const size_t slashes = text.find("//");
  const size_t authorityEnd =
      slashes == std::string_view::npos ? 0 : text.find_first_of("/?", slashes + 2);

  std::string escaped;
  for (size_t i = 0; i < text.size(); ++i) {
    const std::string_view character = text.substr(i, 1);
    if (contains(i < authorityEnd ? "/?[]" : "/?", character) || startsWithEscape(text.substr(i))) {
      escaped += character;
    } else {
      escaped += urls::encode(character, urls::pchars);
    }
  }
  return escaped;
}

// Boost's own resolution would also decode "%2F", which changes what a path names.
std::string removeDotSegments(std::string_view path) {
  skip(path, "/");
  const std::vector<std::string> segments = split(path, '/');
  std::vector<std::string> kept;
  for (const std::string& segment : segments) {
    if (segment == ".." && !kept.empty()) {
      kept.pop_back();
    }
    if (segment != "." && segment != "..") {
      kept.push_back(segment);
    } else if (&segment == &segments.back()) {
      kept.emplace_back();
    }
  }
  return "/" + join(kept, "/");
}

}  // namespace

std::string Url::authority() const {
  return (contains(host, ":") ? "[" + host + "]" : host) + (port.empty() ? "" : ":" + port);
}

std::optional<Url> parseUrl(std::string_view text) {
  const auto parsed = urls::parse_uri_reference(text);
  if (!parsed) {
    return std::nullopt;
  }
  if (!authorityEndedEarly(*parsed)) {
    return piecesOf(*parsed);
  }
  if (parsed->host_type() != urls::host_type::ipv4) {
    return std::nullopt;
  }

  // With a letter in front, the name can't be mistaken for an address.
  std::string disguised(text);
  disguised.insert(static_cast<size_t>(parsed->encoded_host().data() - text.data()), "x");
  const auto reparsed = urls::parse_uri_reference(disguised);
  if (!reparsed || authorityEndedEarly(*reparsed)) {
    return std::nullopt;
  }
  Url url = piecesOf(*reparsed);
  url.host.erase(0, 1);
  return url;
}

std::optional<Url> resolveUrl(const Url& base, std::string_view reference) {
  std::optional<Url> url = parseUrl(escapeStrays(reference.substr(0, reference.find('#'))));
  if (!url) {
    return std::nullopt;
  }

  if (url->scheme.empty()) {
    url->scheme = base.scheme;
    if (!reference.starts_with("//")) {
      url->host = base.host;
      url->port = base.port;
      if (url->path.empty()) {
        url->path = base.path;
        url->query = url->query.empty() ? base.query : url->query;
      } else if (!url->path.starts_with('/')) {
        url->path.insert(0, base.path, 0, base.path.rfind('/') + 1);
      }
    }
  }
  url->path = removeDotSegments(url->path);
  return url;
}

std::string percentDecode(std::string_view text) {
  const auto escaped = urls::make_pct_string_view(text);
  return escaped ? escaped->decode() : std::string(text);
}

}  // namespace pellan
