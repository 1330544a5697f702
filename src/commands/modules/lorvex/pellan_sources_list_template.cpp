/*
 * Puts the mirror in place of `@`, so the fixed text can't use that character for anything else.
 */
#include "commands/modules/lorvex/pellan_sources_list_template.h"

#include "platform/text.h"

namespace pellan {

std::string pellanSourcesListTemplate(const std::string& url) {
  constexpr std::string_view text = R"(# Generate by pellan-lorvex
# Written by the Pellan project

deb [arch=amd64] @ brellin main
)";
  return replaceAll(text, '@', url);
}

}  // namespace pellan
