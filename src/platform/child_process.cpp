#include "platform/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>

#include <boost/asio/read_until.hpp>

#include "platform/error.h"
#include "platform/file_descriptor.h"

namespace pellan {
namespace {

std::vector<char*> nullTerminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) {
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

// Returns 0 or the error number.
int spawn(pid_t& pid, char* const* command, char* const* environment, int output) {
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  ::posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);

  // An ignored signal is inherited: SIGINT from a shell's background job, the others from us.
  sigset_t restored;
  ::sigemptyset(&restored);
  for (const int signal : {SIGINT, SIGPIPE, SIGXFSZ}) {
    ::sigaddset(&restored, signal);
  }
  posix_spawnattr_t attributes;
  ::posix_spawnattr_init(&attributes);
  ::posix_spawnattr_setsigdefault(&attributes, &restored);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  const int result = ::posix_spawnp(&pid, command[0], &actions, &attributes, command, environment);
  ::posix_spawnattr_destroy(&attributes);
  ::posix_spawn_file_actions_destroy(&actions);
  return result;
}

}  // namespace

ChildProcess::ChildProcess(const asio::any_io_executor& executor, std::vector<std::string> command,
                           std::vector<std::string> environment)
    : _output(executor) {
  // Were it ignored, as our caller may have left it, the kernel would reap the child before us.
  std::signal(SIGCHLD, SIG_DFL);

  const std::string failure = "cannot start " + command.front();
  std::array<int, 2> ends{};
  if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
    throw Error(failure, lastSystemError());
  }
  const FileDescriptor childsEnd(ends[1]);
  _output.assign(ends[0]);

  if (const int cause = spawn(_pid, nullTerminated(command).data(),
                              nullTerminated(environment).data(), childsEnd.get())) {
    throw Error(failure, std::error_code(cause, std::generic_category()));
  }
}

ChildProcess::~ChildProcess() {
  // Until it is reaped the number is still the child's, and after SIGKILL the wait is brief.
  ::kill(_pid, SIGKILL);
  ::waitpid(_pid, nullptr, 0);
}

Task<std::optional<std::string>> ChildProcess::readLine() {
  co_await asio::async_read_until(_output, asio::dynamic_buffer(_unread), '\n', noThrow);
  if (_unread.empty()) {
    co_return std::nullopt;
  }
  std::string line = _unread.substr(0, _unread.find('\n'));
  _unread.erase(0, line.size() + 1);
  co_return line;
}

void ChildProcess::interrupt() const {
  ::kill(_pid, SIGINT);
}

}  // namespace pellan
