// The HTTPS client. It verifies the server, honours the environment's proxy, and keeps nothing
// between requests: every connection is closed when its response has been read.
#pragma once

#include <optional>
#include <string>

#include "platform/task.h"
#include "platform/url.h"

namespace pellan {

struct Response {
  int status = 0;
  std::optional<std::string> location;
  std::optional<std::string> contentType;
  std::string body;  // As received: see decodeBody.

  bool isSuccess() const { return status >= 200 && status <= 299; }
  bool isRedirect() const {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
  }
};

// Follows up to five redirects, and yields the last response whatever its status. Raises an Error
// when no complete response arrives, within 30 s for everything and 16 MiB for the body.
Task<Response> httpsGet(Url url);

}  // namespace pellan
