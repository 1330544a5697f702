// The writing of the apt-fast configuration, to vantu/apt-fast.conf in the temporary directory.
#pragma once

#include <string>

#include "commands/modules/lorvex/mirror.h"

namespace pellan {

// Lists every entry of both rankings, and prints nothing. On failure it raises an Error, and the
// file is as it was.
void generateAptFastConfigFile(const Ranking& pellanRanking, const Ranking& ubuntuRanking);

// The temporary directory, given the values of TMPDIR and TMP: null for one that isn't set.
std::string temporaryDirectory(const char* tmpdir, const char* tmp);

}  // namespace pellan
