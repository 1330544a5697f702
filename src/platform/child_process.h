// A child process, from spawn to reaping, with its standard output and standard error in one pipe.
// No shell is involved. Destroying it kills the child if that is still running.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/asio/posix/stream_descriptor.hpp>

#include "platform/task.h"

namespace pellan {

class ChildProcess {
 public:
  // Looks for the first word of `command` along PATH. Raises an Error if it can't be started.
  ChildProcess(const asio::any_io_executor& executor, std::vector<std::string> command,
               std::vector<std::string> environment);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  // The next line without its line feed, or nothing at the end of the output.
  Task<std::optional<std::string>> readLine();
  // Sends SIGINT.
  void interrupt() const;

 private:
  pid_t _pid = 0;
  asio::posix::stream_descriptor _output;
  std::string _unread;
};

}  // namespace pellan
