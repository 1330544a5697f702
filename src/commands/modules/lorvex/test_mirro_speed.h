// The measurement of a list of mirrors, and their ranking.
#pragma once

#include <vector>

#include "commands/modules/lorvex/mirror.h"
#include "platform/task.h"

namespace pellan {

// Pings one entry after another under a spinner, prints the times in list order, and yields a
// record for each entry. Whatever is wrong with an entry makes it a timeout; only a ping that
// can't be started raises an Error.
Task<Ranking> testMirroSpeed(MirrorList mirrors);

Ranking rank(std::vector<MirrorTiming> measured);

}  // namespace pellan
