#include "platform/ping.h"

#include <netdb.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <variant>
#include <vector>

#include <boost/asio/detached.hpp>

#include "platform/child_process.h"
#include "platform/text.h"
#include "platform/time_limit.h"

namespace pellan {
namespace {

using Child = std::shared_ptr<ChildProcess>;

constexpr std::chrono::seconds timeLimit{10};

// An interrupted ping gets a moment to end by itself. So that slow ones can't use up our
// descriptors, only so many get it at a time.
constexpr std::chrono::seconds timeToEnd{1};
constexpr int mostEndingAtOnce = 16;

// Removes everything up to the end of the first `label`, and tells whether there was one.
bool skipPast(std::string_view& text, std::string_view label) {
  const size_t start = text.find(label);
  if (start == std::string_view::npos) {
    return false;
  }
  text.remove_prefix(start + label.size());
  return true;
}

bool skipDigits(std::string_view& text) {
  return !takeRun(text, "0123456789").empty();
}

// The time in "64 bytes from 127.0.0.1: icmp_seq=1 ttl=64 time=0.045 ms".
std::optional<std::chrono::microseconds> replyTime(std::string_view rest) {
  const bool isReply = skipPast(rest, "bytes from ") && skipPast(rest, ": icmp_seq=") &&
                       skipDigits(rest) && skip(rest, " ttl=") && skipDigits(rest) &&
                       skip(rest, " time=");
  const std::string number(takeRun(rest, "0123456789."));
  if (!isReply || number.empty() || number.starts_with('.')) {
    return std::nullopt;
  }
  // Not std::from_chars, for which every start of the program would load libm.
  const std::chrono::duration<double, std::milli> time(std::strtod(number.c_str(), nullptr));
  if (time > std::chrono::hours(24)) {  // Nonsense, which might not even fit the result.
    return std::nullopt;
  }
  return std::chrono::duration_cast<std::chrono::microseconds>(time);
}

bool reportsNoAnswer(std::string_view line) {
  return contains(line, "no answer yet") && skipPast(line, "icmp_seq=") && skipDigits(line);
}

bool reportsUnknownHost(std::string_view line) {
  return contains(line, "unknown host") || contains(line, "service not known") ||
         contains(line, "failure in name");
}

// Ours, but for the locale: a translated reply would not be recognised.
std::vector<std::string> pingEnvironment() {
  std::vector<std::string> environment{"LC_ALL=C"};
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (!std::string_view(*variable).starts_with("LC_ALL=")) {
      environment.emplace_back(*variable);
    }
  }
  return environment;
}

Task<PingEvent> firstEvent(Child child) {
  for (;;) {
    const std::optional<std::string> line = co_await child->readLine();
    if (const auto event = line ? readPingLine(*line) : PingEvent{}) {
      co_return *event;
    }
  }
}

Task<std::monostate> dropOutput(Child child) {
  for (;;) {
    const std::optional<std::string> line = co_await child->readLine();
    if (!line) {
      co_return std::monostate();
    }
  }
}

// The child is reaped when this lets go of it, and killed first if it is still running.
Task<> dismiss(Child child) {
  static int ending = 0;
  child->interrupt();
  if (ending < mostEndingAtOnce) {
    ++ending;
    co_await within(timeToEnd, dropOutput(child));
    --ending;
  }
}

}  // namespace

std::optional<PingEvent> readPingLine(std::string_view line) {
  const auto roundTrip = replyTime(line);
  if (roundTrip || reportsNoAnswer(line) || reportsUnknownHost(line)) {
    return PingEvent{roundTrip};
  }
  return std::nullopt;
}

Task<std::optional<std::chrono::microseconds>> ping(std::string host) {
  // No host has such a name, and one too long for an argument would keep ping from starting.
  if (host.size() > NI_MAXHOST) {
    co_return std::nullopt;
  }

  const auto executor = co_await asio::this_coro::executor;
  const std::vector<std::string> command{"ping",   "-O",   "-n", "-W 2", "-i 1",
                                         "-t 255", "-c 1", "--", host};
  const auto child = std::make_shared<ChildProcess>(executor, command, pingEnvironment());
  const std::optional<PingEvent> event = co_await within(timeLimit, firstEvent(child));
  if (!event) {
    co_return std::nullopt;
  }
  asio::co_spawn(executor, dismiss(child), asio::detached);
  co_return event->roundTrip;
}

}  // namespace pellan
