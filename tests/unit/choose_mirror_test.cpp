#include "commands/modules/lorvex/choose_mirror.h"

#include <gtest/gtest.h>

namespace pellan {
namespace {

TEST(ChooseMirror, TakesAUsableEntryAsListed) {
  for (const std::string entry :
       {"https://a/pellan", "http://me@[::1]:21/\t\r", "http://a/'$(b)'"}) {
    EXPECT_EQ(chooseMirror({{entry, "1.000"}, {"http://next/", "2.000"}}), entry);
  }
}

TEST(ChooseMirror, PassesOverWhatAptCannotUse) {
  for (const std::string entry :
       {"", "\r", "<html>", "a/pellan", "//a/pellan", "http:///pellan", "http://a/#", "http://a/\"",
        "http://a/[", "http://a/?[", "http://a/\tjammy", "\thttp://a/", "http://a/\u00A0",
        "rsync://a/", "ftp://a/", "file://a/", "HTTPS://a/", "Http://a/", "httpss://a/"}) {
    EXPECT_EQ(chooseMirror({{entry, "1.000"}, {"http://next/", "99999999"}}), "http://next/")
        << entry;
    EXPECT_EQ(chooseMirror({{entry, "1.000"}}), std::nullopt) << entry;
  }
}

}  // namespace
}  // namespace pellan
