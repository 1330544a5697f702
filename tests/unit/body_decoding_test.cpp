#include "platform/body_decoding.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace pellan {
namespace {

std::string failureOf(std::string_view body, const std::string& contentType) {
  try {
    return "decoded as " + decodeBody(body, contentType);
  } catch (const FormatError& error) {
    return error.what();
  }
}

TEST(BodyDecoding, TheCharsetChoosesTheDecoding) {
  const std::string body = "\xC3\xA9";
  for (const char* utf8 :
       {"text/plain;charset=utf-8", " a/b \t; x=\"; \\\"\" ;\r\n CharSet=csUTF8 ",
        R"(a/b; charset="UTF\-8")"}) {
    EXPECT_EQ(decodeBody(body, utf8), "\u00E9") << utf8;
  }
  for (const char* latin1 :
       {"text/plain", "a/b; charset=latin1", "a/b; charset=windows-1252", "a/b; charset=utf8",
        "a/b; charset=\"\"", "a/b; x=\";charset=utf-8\""}) {
    EXPECT_EQ(decodeBody(body, latin1), "\u00C3\u00A9") << latin1;
  }
  EXPECT_EQ(decodeBody(body, std::nullopt), "\u00C3\u00A9");
  EXPECT_EQ(decodeBody("a\x7F", "a/b; charset=ascii"), "a\x7F");
}

TEST(BodyDecoding, ABodyInvalidInItsCharsetIsAFormatError) {
  EXPECT_EQ(failureOf("ab\xE9", "a/b; charset=UTF-8"),
            "Invalid UTF-8 in the response's body at offset 2.");
  for (const std::string name : {"US-ASCII", "ANSI_X3.4-1968", "\"ISO_646.irv:1991\""}) {
    EXPECT_EQ(failureOf("a\u00E9", "a/b; charset=" + name),
              "Invalid US-ASCII in the response's body at offset 1.");
  }
}

TEST(BodyDecoding, AMalformedMediaTypeSaysWhatWasExpected) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "a type at offset 0."},
      {"text", "\"/\" at offset 4."},
      {"text/ plain", "a subtype at offset 5."},
      {"a/b, a/b", "\";\" at offset 3."},
      {"a/b;", "a parameter name at offset 4."},
      {"a/b; charset", "\"=\" at offset 12."},
      {"a/b; x= y", "a value at offset 7."},
      {"a/b; x=\"y\\", "a closing quote at offset 10."},
      {"a/b; x=\"\t\"", "a closing quote at offset 8."},
  };
  for (const auto& [contentType, expected] : cases) {
    EXPECT_EQ(failureOf("", contentType),
              "Invalid media type in the response's Content-Type: expected " + expected);
  }
}

}  // namespace
}  // namespace pellan
