#include "commands/modules/lorvex/generate_apt_fast_config_file.h"

#include <gtest/gtest.h>

namespace pellan {
namespace {

TEST(GenerateAptFastConfigFile, TemporaryDirectory) {
  EXPECT_EQ(temporaryDirectory(nullptr, nullptr), "/tmp");
  EXPECT_EQ(temporaryDirectory(nullptr, "b/"), "b");
  EXPECT_EQ(temporaryDirectory("/a//", "/b"), "/a/");
  EXPECT_EQ(temporaryDirectory("/", "/b"), "/");
  EXPECT_EQ(temporaryDirectory("", "/b"), "");
}

}  // namespace
}  // namespace pellan
