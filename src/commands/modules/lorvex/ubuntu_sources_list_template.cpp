/*
 * Builds Ubuntu's sources list from a fixed text in which `@` stands for the mirror.
 */
#include "commands/modules/lorvex/ubuntu_sources_list_template.h"

#include "platform/text.h"

namespace pellan {

std::string ubuntuSourcesListTemplate(const std::string& url) {
  // The release name jammy occurs in four lines, which must change together. One mirror serves all
  // four.
  constexpr std::string_view text = R"(# Generate by pellan-lorvex
# Written by the Pellan project

deb @ jammy main restricted universe multiverse
deb @ jammy-updates main restricted universe multiverse
deb @ jammy-backports main restricted universe multiverse
deb @ jammy-security main restricted universe multiverse
)";
  return replaceAll(text, '@', url);
}

}  // namespace pellan
