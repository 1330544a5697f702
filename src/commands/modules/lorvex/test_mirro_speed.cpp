/*
 * Times a list of mirrors and sorts it. `testMirroSpeed` awaits `measure` for one entry after
 * another, prints the records as listed, then hands them to `rank`. Times travel as text, which
 * suits the report, and the sort turns them back into numbers.
 */
#include "commands/modules/lorvex/test_mirro_speed.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/logger.h"
#include "platform/ping.h"
#include "platform/spinner.h"
#include "platform/text.h"
#include "platform/url.h"

namespace pellan {
namespace {

constexpr Logger _logger;
// Has to be a number, since `rank` parses it. At over 27 hours it sorts behind real round trips.
constexpr std::string_view timeoutTime = "99999999";

std::string inMilliseconds(std::chrono::microseconds time) {
  // Adding 1000 keeps the leading zeros: 12034 microseconds leave 34, then `1034`, then `034`,
  // which makes `12.034`.
  const std::string decimals = std::to_string(1000 + time.count() % 1000).substr(1);
  return std::to_string(time.count() / 1000) + "." + decimals;
}

Task<MirrorTiming> measure(std::string entry) {
  std::optional<std::chrono::microseconds> roundTrip;
  // An entry that doesn't parse is never pinged, so `roundTrip` stays empty, as for a timeout.
  if (const std::optional<Url> url = parseUrl(trimEnd(entry))) {
    roundTrip = co_await ping(url->host);
  }
  co_return MirrorTiming{entry, roundTrip ? inMilliseconds(*roundTrip) : std::string(timeoutTime)};
}

std::string timingReport(const std::vector<MirrorTiming>& measured) {
  static const std::string speedResult = paint(Colour::lightGreen, "Speed Result:");

  std::string report = speedResult;
  for (const auto& [url, time] : measured) {
    report += "\n" + (time == timeoutTime ? "Timeout" : time + "ms") + " \t" + url;
  }
  return report;
}

}  // namespace

Task<Ranking> testMirroSpeed(MirrorList mirrors) {
  const auto executor = co_await asio::this_coro::executor;
  // Runs on the coroutine's own executor, so it can turn while a ping is awaited.
  Spinner spinner(executor, "Speed Test ......", boxCircle);
  std::vector<MirrorTiming> measured;
  for (const std::string& entry : mirrors) {
    measured.push_back(co_await measure(entry));
  }
  // Stopped first, so that it doesn't draw into the report.
  spinner.stop("");

  _logger.info(timingReport(measured));
  co_return rank(std::move(measured));
}

Ranking rank(std::vector<MirrorTiming> measured) {
  std::ranges::stable_sort(measured, {},
                           [](const MirrorTiming& record) { return std::stod(record.time); });
  return measured;
}

}  // namespace pellan
