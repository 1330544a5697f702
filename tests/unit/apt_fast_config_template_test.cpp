#include "commands/modules/lorvex/apt_fast_config_template.h"

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "platform/text.h"

namespace pellan {
namespace {

TEST(AptFastConfigTemplate, EveryLineIsInItsPlace) {
  const std::map<size_t, std::string> settings{
      {14, "_APTMGR=apt"},
      {16, R"(if grep -Eqi "linuxmint" /etc/os-release;then)"},
      {17, "_APTMGR=apt-get"},
      {18, "fi"},
      {20, R"sh(if [ -x "$(command -v vantu)" ]; then)sh"},
      {21, "_APTMGR=apt-get"},
      {22, "fi"},
      {29, R"(if grep -Eqi "UnionTech" /etc/issue || grep -Eq "UnionTech" /etc/*-release;then)"},
      {30, R"(AUTH_UOS_USER="uos-https://license.chinauos.com-apt")"},
      {31,
       "AUTH_UOS_PASSWD=\"`cat /etc/apt/auth.conf.d/uos.conf  | grep "
       "home-packages.chinauos.com`\""},
      {32, "AUTH_UOS_PASSWD=`echo ${AUTH_UOS_PASSWD#*password }`"},
      {34, "fi"},
      {42, "DOWNLOADBEFORE=true"},
      {77, "MIRRORS=( 'u1, u2'"},
      {78, R"(          'it'\''s' ))"},
      {86, "_MAXNUM=16"},
      {92, "_MAXCONPERSRV=1"},
      {101, "_MINSPLITSZ=1M"},
      {110, "_PIECEALGO=default"},
      {119, "DLLIST='/tmp/apt-fast.list'"},
      {139,
       "_DOWNLOADER='aria2c --no-conf -c -j ${_MAXNUM} -x ${_MAXCONPERSRV}"
       "  --min-split-size=${_MINSPLITSZ}  --stream-piece-selector=${_PIECEALGO} -i ${DLLIST}"
       " --connect-timeout=600 --timeout=600 -m0"
       " --http-user ${AUTH_UOS_USER} --http-passwd ${AUTH_UOS_PASSWD}'"},
      {147, "DLDIR='/var/cache/apt/apt-fast'"},
      {155, "APTCACHE='/var/cache/apt/archives'"},
  };
  const std::set<size_t> blanks{5,   15,  19,  23,  33,  36,  43,  44,  76,  79,  80,
                                87,  88,  93,  94,  95,  96,  97,  102, 103, 111, 112,
                                113, 120, 121, 140, 141, 148, 149, 156, 157, 166};

  const std::vector<std::string> lines = split(aptFastConfigTemplate("it's", "u1, u2"), '\n');
  ASSERT_EQ(lines.size(), 167);
  EXPECT_EQ(lines.back(), "");
  for (size_t number = 1; number <= 166; ++number) {
    const std::string& line = lines[number - 1];
    if (settings.contains(number)) {
      EXPECT_EQ(line, settings.at(number));
    } else {
      EXPECT_EQ(line.substr(0, 1), blanks.contains(number) ? "" : "#") << "line " << number;
    }
  }
}

}  // namespace
}  // namespace pellan
