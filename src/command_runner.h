// The command line of pellan-lorvex: its global flags and its one command, and the exit status
// for the errors that it knows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/logger.h"
#include "platform/runner_base.h"
#include "platform/task.h"

namespace pellan {

class PellanLorvexCommandRunner : public RunnerBase {
 public:
  PellanLorvexCommandRunner();

  // Yields the exit status. Usage and format errors are reported here; any other passes through.
  Task<int> run(std::vector<std::string> arguments);
  // Answers the global flags, then leaves the rest to the dispatch.
  Task<std::optional<int>> runCommand(ParseResult parsed);
  void printUsage() const override;

 private:
  void _dumpArguments(const ParseResult& parsed) const;

  Logger _logger;
};

}  // namespace pellan
