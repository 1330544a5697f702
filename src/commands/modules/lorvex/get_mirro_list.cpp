/*
 * Fetches the published list over HTTPS, decodes the body by its content type and cuts it into
 * entries.
 */
#include "commands/modules/lorvex/get_mirro_list.h"

#include <algorithm>

#include "platform/body_decoding.h"
#include "platform/https/client.h"
#include "platform/text.h"

namespace pellan {

Task<std::optional<MirrorList>> getMirrorList() {
  static const Url mirrorsUri{
      .scheme = "https", .host = PELLAN_PACKAGE_HOST, .path = "/sources_mirrors.list"};

  const Response response = co_await httpsGet(mirrorsUri);
  if (!response.isSuccess()) {
    co_return std::nullopt;
  }
  co_return splitMirrorList(decodeBody(response.body, response.contentType));
}

MirrorList splitMirrorList(std::string text) {
  std::ranges::replace(text, '\n', ' ');
  // `a\nb c\n` gives `a`, `b` and `c`. Without the trim, the last line feed would add an empty
  // entry, as a blank line in the middle does.
  return split(trimEnd(text), ' ');
}

}  // namespace pellan
