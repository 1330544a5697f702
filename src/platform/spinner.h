// A one-line progress indicator, which owns the last line of standard output while it turns.
// It hides the cursor, and shows it again when it is ended by stop, an error, SIGINT or SIGTERM.
// Its escape sequences are written whether or not the stream is a terminal.
#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <boost/asio/steady_timer.hpp>

#include "platform/task.h"

namespace pellan {

struct SpinnerStyle {
  std::array<std::string_view, 4> frames;
  std::chrono::milliseconds interval;
};

inline constexpr SpinnerStyle boxCircle{{"▖", "▘", "▝", "▗"}, std::chrono::milliseconds(150)};

class Spinner {
 public:
  // Starts to turn. The first frame appears one interval later.
  Spinner(const asio::any_io_executor& executor, std::string message, SpinnerStyle style);
  Spinner(const Spinner&) = delete;
  Spinner& operator=(const Spinner&) = delete;
  ~Spinner();

  // Leaves `finalMessage` on the line, and ends the line.
  void stop(std::string_view finalMessage);

 private:
  void _awaitFrame();

  std::string _message;
  SpinnerStyle _style;
  size_t _framesDrawn = 0;
  std::shared_ptr<asio::steady_timer> _timer;  // Null once stopped.
};

}  // namespace pellan
