// The choice of the mirror that goes into a sources list. When no mirror answers ping, the first
// of a ranking may be an empty entry or a stray word, which would leave apt unable to update.
#pragma once

#include <optional>
#include <string>

#include "commands/modules/lorvex/mirror.h"

namespace pellan {

// The first entry that is an http or https URL which apt can read, exactly as it was listed.
std::optional<std::string> chooseMirror(const Ranking& ranking);

}  // namespace pellan
