#include "platform/https/client.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/error.h"
#include "platform/https/exchange.h"
#include "platform/time_limit.h"

namespace pellan {
namespace {

constexpr size_t redirectLimit = 5;
constexpr std::chrono::seconds timeLimit{30};

// Where a redirect leads, given the addresses that the request has visited so far.
Url redirectTarget(const std::vector<Url>& visited, const std::optional<std::string>& location) {
  const std::string failure = "cannot follow the redirect from " + visited.back().text() + ": ";
  if (!location) {
    throw Error(failure + "it has no Location");
  }
  if (visited.size() > redirectLimit) {
    throw Error(failure + "too many redirects");
  }
  const std::optional<Url> target = resolveUrl(visited.back(), *location);
  if (!target || target->scheme != "https" || target->host.empty()) {
    throw Error(failure + "its Location is not an https URL");
  }
  if (std::ranges::count(visited, *target) > 0) {
    throw Error(failure + "it loops back to " + target->text());
  }
  return *target;
}

Task<Response> followRedirects(Url url) {
  std::vector<Url> visited{url};
  for (;;) {
    Response response = co_await exchange(visited.back());
    if (!response.isRedirect()) {
      co_return response;
    }
    visited.push_back(redirectTarget(visited, response.location));
  }
}

}  // namespace

Task<Response> httpsGet(Url url) {
  std::optional<Response> response = co_await within(timeLimit, followRedirects(url));
  if (!response) {
    throw Error("cannot download " + url.text() + ": timed out after " +
                std::to_string(timeLimit.count()) + " s");
  }
  co_return std::move(*response);
}

}  // namespace pellan
