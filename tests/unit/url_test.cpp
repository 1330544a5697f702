#include "platform/url.h"

#include <gtest/gtest.h>

namespace pellan {
namespace {

TEST(Url, Host) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
      {"https://user:secret@mirror.test:8443/a?b#c", "mirror.test"},
      {"http://[::1]:80/", "::1"},
      {"http://10.0.0.1/", "10.0.0.1"},
      {"http://10.0.0.1.mirror.test:80/", "10.0.0.1.mirror.test"},
      {"//mirror.test", "mirror.test"},
      {"mirror.test/pellan", ""},
      {"", ""},
      {"<html>", std::nullopt},
      {"http://mirror.test/\tjammy", std::nullopt},
      {"http://mirror.test:80x/", std::nullopt},
      {"http://10.0.0.1:80x/", std::nullopt},
      {"http://[::1]x/", std::nullopt},
      {std::string("http://a\0b/", 11), std::nullopt},
  };
  for (const auto& [text, host] : cases) {
    const auto url = parseUrl(text);
    EXPECT_EQ(url ? std::optional(url->host) : std::nullopt, host) << text;
  }
}

TEST(Url, Resolve) {
  const Url base = parseUrl("https://a:8443/b/c/d?q").value();
  const std::vector<std::pair<std::string, std::string>> cases{
      {"g", "https://a:8443/b/c/g"},
      {"./g/.", "https://a:8443/b/c/g/"},
      {"..", "https://a:8443/b/"},
      {"../../../g", "https://a:8443/g"},
      {"/g//h?x#y", "https://a:8443/g//h?x"},
      {"?x", "https://a:8443/b/c/d?x"},
      {"#y", "https://a:8443/b/c/d?q"},
      {"//g", "https://g/"},
      {"HTTP://[::1]/a/../g", "http://[::1]/g"},
      {"/a%2Fb?c=%2B+", "https://a:8443/a%2Fb?c=%2B+"},
      {"/\u00E9 \r\n?a[]", "https://a:8443/%C3%A9%20%0D%0A?a%5B%5D"},
      {"/[1]/100%#a#b", "https://a:8443/%5B1%5D/100%25"},
      {"https://g:port/", "invalid"},
  };
  for (const auto& [reference, expected] : cases) {
    const auto url = resolveUrl(base, reference);
    EXPECT_EQ(url ? url->text() : "invalid", expected) << reference;
  }
}

}  // namespace
}  // namespace pellan
