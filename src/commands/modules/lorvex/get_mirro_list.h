// The download of the list of mirrors that the distribution publishes.
#pragma once

#include <optional>
#include <string>

#include "commands/modules/lorvex/mirror.h"
#include "platform/task.h"

namespace pellan {

// Yields nothing if the server answers with an error page. Raises an Error if it doesn't answer,
// and a FormatError if the list can't be decoded.
Task<std::optional<MirrorList>> getMirrorList();

// Every blank and every line feed ends an entry, except in the white space at the end of the text.
// There is always at least one entry.
MirrorList splitMirrorList(std::string text);

}  // namespace pellan
