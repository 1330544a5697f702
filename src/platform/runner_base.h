// The machinery of a program with commands: reading the command line, the dispatch, the hidden
// command `help`, usage errors and usage texts. A subclass registers its flags and commands.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/arg_parser.h"
#include "platform/command.h"
#include "platform/task.h"

namespace pellan {

struct UsageError : std::runtime_error {
  UsageError(const std::string& message, std::string shortUsage)
      : std::runtime_error(message), usage(std::move(shortUsage)) {}

  std::string usage;  // The short form of the text to show after the message.
};

class RunnerBase {
 public:
  RunnerBase(const RunnerBase&) = delete;
  RunnerBase& operator=(const RunnerBase&) = delete;
  virtual ~RunnerBase() = default;

  // Shows usage().
  virtual void printUsage() const = 0;

 protected:
  RunnerBase(std::string executableName, std::string description);

  void addFlag(Flag flag);
  void addCommand(std::unique_ptr<Command> command);

  // Raises a UsageError for a command line that can't be read.
  ParseResult parse(const std::vector<std::string>& arguments) const;
  // Runs the chosen command, shows a usage text and yields nothing, or raises a UsageError.
  Task<std::optional<int>> dispatch(ParseResult parsed);

  // The full form of the runner's usage text: the description, then the short form.
  std::string usage() const;

 private:
  class HelpCommand;

  std::string _shortUsage() const;
  std::string _shortUsage(const Command& command) const;
  void _printUsageOf(const Command& command) const;
  std::vector<const Command*> _visibleCommands() const;
  std::string _suggestionFor(const std::string& word) const;

  std::string _executableName;
  std::string _description;
  ArgParser _argParser;
  std::map<std::string, std::unique_ptr<Command>> _commands;
};

}  // namespace pellan
