#include "commands/modules/lorvex/get_mirro_list.h"

#include <gtest/gtest.h>

namespace pellan {
namespace {

TEST(GetMirroList, SplitMirrorList) {
  const std::vector<std::pair<std::string, MirrorList>> cases{
      {"a\nb c\n", {"a", "b", "c"}},
      {"a\r\nb\r\n", {"a\r", "b"}},
      {"\na\n\nb  c", {"", "a", "", "b", "", "c"}},
      {"a\tb\t\u00A0\n", {"a\tb"}},
      {"", {""}},
      {" \n", {""}},
  };
  for (const auto& [text, entries] : cases) {
    EXPECT_EQ(splitMirrorList(text), entries) << text;
  }
}

}  // namespace
}  // namespace pellan
