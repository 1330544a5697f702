#include "platform/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/error.h"
#include "platform/file_descriptor.h"
#include "platform/text.h"

namespace pellan {
namespace {

std::string nameOf(Stream stream) {
  return stream == Stream::output ? "standard output" : "standard error";
}

bool supportsAnsi(Stream stream) {
  const char* term = std::getenv("TERM");
  return ::isatty(static_cast<int>(stream)) && term != nullptr &&
         (contains(term, "xterm") || contains(term, "screen") || contains(term, "rxvt"));
}

}  // namespace

void prepareStreams() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);

  // The number of a stream that the caller closed would go to the next file or socket, and our
  // output with it. A read-only placeholder keeps the number, and fails every write.
  for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(descriptor, F_GETFD) < 0) {
      ::open("/dev/null", O_RDONLY);
    }
  }
}

void print(Stream stream, std::string_view text) {
  if (const auto cause = writeAll(static_cast<int>(stream), text)) {
    throw Error("cannot write to " + nameOf(stream), cause);
  }
}

void printLine(Stream stream, std::string_view text) {
  print(stream, std::string(text) + '\n');
}

void closeStream(Stream stream) {
  if (::close(static_cast<int>(stream)) != 0) {
    const auto cause = lastSystemError();
    throw Error("cannot close " + nameOf(stream), cause);
  }
}

std::string paint(Colour colour, std::string_view text) {
  static const bool enabled = supportsAnsi(Stream::output) && supportsAnsi(Stream::error);
  if (!enabled || text.empty()) {
    return std::string(text);
  }
  return "\x1b[" + std::to_string(static_cast<int>(colour)) + "m" + std::string(text) + "\x1b[0m";
}

}  // namespace pellan
