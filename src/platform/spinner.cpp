#include "platform/spinner.h"

#include <unistd.h>

#include <csignal>

#include "platform/console.h"

namespace pellan {
namespace {

constexpr std::string_view clearLine = "\x1b[2K\r";
constexpr std::string_view hideCursor = "\x1b[?25l";
constexpr std::string_view showCursor = "\x1b[?25h";

// Safe in a signal handler. A failure isn't reported, since the run is ending for another reason.
void restoreTerminal() {
  for (const std::string_view sequence : {clearLine, showCursor}) {
    [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, sequence.data(), sequence.size());
  }
}

void restoreTerminalThenDie(int signal) {
  restoreTerminal();
  std::raise(signal);
}

// The handler runs once, then the default is back. A signal that the caller ignores stays ignored.
void handleEndingSignals(void (*handler)(int)) {
  for (const int signal : {SIGINT, SIGTERM}) {
    struct sigaction action {};
    ::sigaction(signal, nullptr, &action);
    if (action.sa_handler != SIG_IGN) {
      action.sa_handler = handler;
      action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
      ::sigaction(signal, &action, nullptr);
    }
  }
}

}  // namespace

Spinner::Spinner(const asio::any_io_executor& executor, std::string message, SpinnerStyle style)
    : _message(std::move(message)),
      _style(style),
      _timer(std::make_shared<asio::steady_timer>(executor)) {
  _awaitFrame();
  handleEndingSignals(restoreTerminalThenDie);
}

Spinner::~Spinner() {
  if (_timer && _framesDrawn > 0) {
    restoreTerminal();
  }
  handleEndingSignals(SIG_DFL);
}

void Spinner::stop(std::string_view finalMessage) {
  _timer.reset();
  printLine(Stream::output,
            std::string(clearLine).append(finalMessage).append(" ").append(showCursor));
}

void Spinner::_awaitFrame() {
  _timer->expires_after(_style.interval);
  // A tick that is already due still comes after the timer is gone, and looks like any other.
  _timer->async_wait([this, timer = std::weak_ptr(_timer)](boost::system::error_code /*outcome*/) {
    if (timer.expired()) {
      return;
    }
    const std::string_view frame = _style.frames[_framesDrawn++ % _style.frames.size()];
    print(Stream::output,
          std::string(clearLine).append(frame).append(" " + _message + "  ").append(hideCursor));
    _awaitFrame();
  });
}

}  // namespace pellan
