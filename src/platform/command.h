// A command of a command line: a word, the flags that may follow it, and what it does.
// A subclass adds its flags in its constructor; a RunnerBase owns it and runs it.
#pragma once

#include <string>

#include "platform/arg_parser.h"
#include "platform/task.h"

namespace pellan {

class Command {
 public:
  virtual ~Command() = default;

  virtual std::string name() const = 0;
  // One line.
  virtual std::string description() const = 0;
  // What follows the name in the usage line.
  virtual std::string argumentsHint() const { return "[arguments]"; }
  // A hidden command is neither listed nor suggested.
  virtual bool hidden() const { return false; }

  // Takes what followed the command's word, and yields the exit status, if it has one to give.
  virtual Task<std::optional<int>> run(Arguments arguments) = 0;

  ArgParser& argParser() { return _argParser; }
  const ArgParser& argParser() const { return _argParser; }

 private:
  ArgParser _argParser;
};

}  // namespace pellan
