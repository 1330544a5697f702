#include "platform/text.h"

#include <gtest/gtest.h>

namespace pellan {
namespace {

TEST(Text, TakeCodePointReadsWellFormedUtf8) {
  std::string_view text = "a\u00E9\u20AC\U0010FFFF";
  for (const char32_t expected : {U'a', U'\u00E9', U'\u20AC', U'\U0010FFFF'}) {
    EXPECT_EQ(takeCodePoint(text), expected);
  }
  EXPECT_EQ(text, "");
}

TEST(Text, TakeCodePointDropsOneByteOfMalformedUtf8) {
  for (const std::string_view malformed : {
           "\x80",                  // a continuation alone
           "\xE2\x82",              // cut short
           "\xE2\x82z",             // interrupted
           "\xC1\xBF",              // overlong
           "\xE0\x9F\xBF",          // overlong
           "\xED\xA0\x80",          // a surrogate
           "\xF4\x90\x80\x80",      // past U+10FFFF
           "\xF8\x88\x80\x80\x80",  // five bytes
       }) {
    std::string_view text = malformed;
    EXPECT_EQ(takeCodePoint(text), std::nullopt) << malformed;
    EXPECT_EQ(text, malformed.substr(1));
  }
}

TEST(Text, TrimEndCutsWhiteSpaceAndNothingElse) {
  EXPECT_EQ(trimEnd(" a b\t\n\v\f\r \xC2\x85\u00A0\u1680\u2000\u200A\u2028\u2029\u202F\u205F\u3000"
                    "\uFEFF"),
            " a b");
  EXPECT_EQ(trimEnd(" \r"), "");
  // U+00E0 and U+2005 end in the bytes A0 and 85; only the second is white space.
  EXPECT_EQ(trimEnd("\u00E0\u2005"), "\u00E0");
  EXPECT_EQ(trimEnd("a\u200B"), "a\u200B");
}

TEST(Text, EditDistance) {
  const std::vector<std::tuple<std::string, std::string, size_t>> cases{
      {"lorvex", "lorvex", 0},
      {"", "lorvex", 6},
      {"lorvx", "lorvex", 1},
      {"lorvexx", "lorvex", 1},
      {"Lorvex", "lorvex", 1},
      {"olrvxe", "lorvex", 2},
      {"ca", "abc", 3},                  // A swapped pair is not edited again.
      {"l\u00F6rvex", "lorvex", 1},      // Two bytes, one unit.
      {"l\U0001F600rvex", "lorvex", 2},  // One code point, two units.
      {"l\xE2rvex", "lorvex", 1},
  };
  for (const auto& [from, to, distance] : cases) {
    EXPECT_EQ(editDistance(from, to), distance) << from;
  }
}

}  // namespace
}  // namespace pellan
