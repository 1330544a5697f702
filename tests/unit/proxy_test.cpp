#include "platform/https/proxy.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/text.h"

namespace pellan {
namespace {

TEST(Proxy, AddressAndCredentials) {
  const std::vector<std::tuple<std::string, std::string, std::optional<std::string>>> cases{
      {"proxy:3128", "proxy:3128", std::nullopt},
      {"HTTP://proxy/", "proxy:80", std::nullopt},
      {"http://[::1]:3128", "[::1]:3128", std::nullopt},
      {"me:p%40ss@proxy:3128", "proxy:3128", "me:p@ss"},
      {"http://me:1/@#%@proxy:3128", "proxy:3128", "me:1/@#%"},
      {"me@proxy:3128", "proxy:3128", "me:"},
  };
  for (const auto& [setting, address, credentials] : cases) {
    const Proxy proxy = chooseProxy("host", setting, "").value();
    EXPECT_EQ(proxy.address.authority(), address) << setting;
    EXPECT_EQ(proxy.credentials, credentials) << setting;
  }
}

TEST(Proxy, ASettingThatMakesNoSenseIsRefusedAndNotShown) {
  for (const char* setting : {"socks5://me:secret@proxy:1080", "me:secret@", "me:secret"}) {
    try {
      chooseProxy("host", setting, "");
      ADD_FAILURE() << setting;
    } catch (const Error& error) {
      EXPECT_FALSE(contains(error.what(), "secret"));
    }
  }
}

TEST(Proxy, NoProxyListsHostsAndDomainSuffixes) {
  for (const char* exempt :
       {"www.site.test", "a, SITE.test ,b", ".site.test", "*.site.test", "*"}) {
    EXPECT_FALSE(chooseProxy("www.Site.test", "proxy", exempt)) << exempt;
  }
  for (const char* other : {"", ",", "ite.test", "www.site", "a.www.site.test"}) {
    EXPECT_TRUE(chooseProxy("www.Site.test", "proxy", other)) << other;
  }
}

}  // namespace
}  // namespace pellan
