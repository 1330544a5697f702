#include "commands/modules/lorvex/test_mirro_speed.h"

#include <gtest/gtest.h>

namespace pellan {
namespace {

TEST(TestMirroSpeed, RankGoesByNumberAndKeepsTheOrderOfEquals) {
  // Enough records for an unstable sort to show itself.
  const std::vector<std::string> times{"99999999", "10.000", "9.500", "0.045"};
  std::vector<MirrorTiming> measured;
  for (size_t i = 0; i < 40; ++i) {
    measured.push_back({std::to_string(i), times[i % 4]});
  }

  const Ranking ranking = rank(measured);
  ASSERT_EQ(ranking.size(), 40);
  for (size_t place = 0; place < 40; ++place) {
    EXPECT_EQ(ranking[place].url, std::to_string(3 - place / 10 + place % 10 * 4));
  }
}

}  // namespace
}  // namespace pellan
