// What the steps of a selection hand to one another.
#pragma once

#include <string>
#include <vector>

namespace pellan {

// Mirror base URLs as they were listed. An entry may be empty, or no URL at all.
using MirrorList = std::vector<std::string>;

struct MirrorTiming {
  std::string url;   // The list's entry, unchanged.
  std::string time;  // Milliseconds with three decimals, or "99999999" for a timeout.
};

// Fastest first, and equal times in the order listed.
using Ranking = std::vector<MirrorTiming>;

}  // namespace pellan
