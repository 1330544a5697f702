#include "commands/modules/lorvex/choose_mirror.h"

#include "platform/text.h"
#include "platform/url.h"

namespace pellan {
namespace {

bool isUsable(std::string_view entry) {
  // apt takes the scheme, case and all, for the name of the method that it fetches with.
  if (!entry.starts_with("http://") && !entry.starts_with("https://")) {
    return false;
  }
  // apt ends the URL at ASCII white space alone: a no-break space would become part of its path.
  const std::string_view text = entry.substr(0, entry.find_last_not_of(" \t\n\v\f\r") + 1);
  const std::optional<Url> url = parseUrl(text);
  return url && !url->host.empty() && !contains(text, "#");
}

}  // namespace

std::optional<std::string> chooseMirror(const Ranking& ranking) {
  for (const MirrorTiming& record : ranking) {
    if (isUsable(record.url)) {
      return record.url;
    }
  }
  return std::nullopt;
}

}  // namespace pellan
