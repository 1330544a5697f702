/*
 * Judges the network by a single HTTPS request, in which any status but 200, even 204, counts as
 * offline.
 */
#include "commands/modules/lorvex/network_test.h"

#include "platform/https/client.h"

namespace pellan {

Task<bool> networkTest() {
  static const Url mirrosUri{.scheme = "https", .host = "www.kernel.org", .path = "/"};

  const Response response = co_await httpsGet(mirrosUri);
  co_return response.status == 200;
}

}  // namespace pellan
