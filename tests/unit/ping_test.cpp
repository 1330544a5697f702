#include "platform/ping.h"

#include <gtest/gtest.h>

namespace pellan {
namespace {

using namespace std::chrono_literals;

TEST(Ping, ReadPingLine) {
  const PingEvent noTime;
  const std::vector<std::pair<std::string, std::optional<PingEvent>>> cases{
      {"64 bytes from 10.0.0.1: icmp_seq=1 ttl=64 time=0.045 ms", PingEvent{45us}},
      {"64 bytes from 2001:db8::1: icmp_seq=1 ttl=255 time=123 ms (DUP!)", PingEvent{123ms}},
      {"64 bytes from 10.0.0.1: icmp_seq=1 ttl=64 time=2.01 ms", PingEvent{2009us}},
      {"no answer yet for icmp_seq=1", noTime},
      {"ping: unknown host a", noTime},
      {"ping: a: Name or service not known", noTime},
      {"ping: a: Temporary failure in name resolution", noTime},
      {"PING a (10.0.0.1) 56(84) bytes of data.", std::nullopt},
      {"From 10.0.0.2 icmp_seq=1 Destination Host Unreachable", std::nullopt},
      {"1 packets transmitted, 0 received, 100% packet loss, time 0ms", std::nullopt},
      {"64 bytes from 10.0.0.1: icmp_seq=1 ttl=64", std::nullopt},
      {"64 bytes from 10.0.0.1: icmp_seq= ttl=64 time=1 ms", std::nullopt},
      {"64 bytes from 10.0.0.1: icmp_seq=1 ttl=64 time=-1 ms", std::nullopt},
      {"64 bytes from 10.0.0.1: icmp_seq=1 ttl=64 time=99999999999999999999 ms", std::nullopt},
      {"no answer yet", std::nullopt},
      {"\xFF\xFE", std::nullopt},
  };
  for (const auto& [line, event] : cases) {
    EXPECT_EQ(readPingLine(line), event) << line;
  }
}

}  // namespace
}  // namespace pellan
