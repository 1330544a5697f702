#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>

#include "command_runner.h"
#include "platform/console.h"
#include "platform/error.h"
#include "platform/file_descriptor.h"

namespace pellan {
namespace {

// Runs `loop` until it has nothing left to do. An error that `task` raises ends it at once.
int runToEnd(asio::io_context& loop, Task<int> task) {
  int status = 0;
  asio::co_spawn(loop, std::move(task), [&status](const std::exception_ptr& error, int result) {
    if (error) {
      std::rethrow_exception(error);
    }
    status = result;
  });
  loop.run();
  return status;
}

[[noreturn]] void _flushThenExit(int status) {
  closeStream(Stream::output);
  closeStream(Stream::error);
  std::exit(status);
}

// The last resort. It waits for nothing, and the status stands even if the report can't be written.
[[noreturn]] void exitUnhandled(const std::string& description, const std::string& stackTrace) {
  const std::string report = "Unhandled exception:\n" + description + "\n" + stackTrace + "\n";
  static_cast<void>(writeAll(static_cast<int>(Stream::error), report));
  std::_Exit(255);
}

}  // namespace
}  // namespace pellan

// NOLINTNEXTLINE(bugprone-exception-escape): only when there is no memory left for the loop.
int main(int argc, char** argv) {
  using namespace pellan;

  prepareStreams();
  // Outside the try block, because its destructor would wait for a name look-up that hangs.
  asio::io_context loop;
  try {
    PellanLorvexCommandRunner runner;
    _flushThenExit(runToEnd(loop, runner.run({argv + 1, argv + argc})));
  } catch (const Error& error) {
    exitUnhandled(error.what(), error.stackTrace());
  } catch (const std::exception& error) {
    exitUnhandled(error.what(), "#0  (inside a library)");
  }
}
