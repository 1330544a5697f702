// The round-trip time to a host, as the system's ping reports it for one echo request.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/task.h"

namespace pellan {

// What settles a ping: a reply with its time, or word that there will be none.
struct PingEvent {
  std::optional<std::chrono::microseconds> roundTrip;

  bool operator==(const PingEvent&) const = default;
};

// Nothing for a line that settles nothing. A summary is such a line: it counts only once the
// output has ended, and that means "no reply" anyway.
std::optional<PingEvent> readPingLine(std::string_view line);

// Yields nothing for a host that gives no time within 10 s, whatever the reason.
// Raises an Error if ping can't be started.
Task<std::optional<std::chrono::microseconds>> ping(std::string host);

}  // namespace pellan
