/*
 * Turns a command line into the run of one command, a usage text or a UsageError. Each command is
 * registered twice, with the argument parser and in the map that owns it, so a name that the
 * parser reports can be looked up in the map. Registration has to come before parse, whose result
 * goes to dispatch. Usage texts are built anew from the registered commands on each call.
 */
#include "platform/runner_base.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/text.h"

namespace pellan {
namespace {

// Counted in edits as editDistance defines them, where swapping two neighbours is one. Very short
// words match easily: two names of two letters are never further apart than this.
constexpr size_t suggestionDistanceLimit = 2;

std::string noSuchCommand(const std::string& word) {
  return "Could not find a command named \"" + word + "\".";
}

std::string commandList(const std::vector<const Command*>& commands) {
  // A first pass finds the column width: with "get" and "install", every name is padded to 7 + 3 =
  // 10, so the descriptions line up.
  size_t longestName = 0;
  for (const Command* command : commands) {
    longestName = std::max(longestName, command->name().size());
  }

  std::string list = "Available commands:";
  for (const Command* command : commands) {
    std::string name = command->name();
    name.resize(longestName + 3, ' ');
    list += "\n  " + name + command->description();
  }
  return list;
}

}  // namespace

// Nested in the runner to reach its private members. It keeps a plain reference, which holds
// because the runner owns this command and can't be copied.
class RunnerBase::HelpCommand : public Command {
 public:
  explicit HelpCommand(const RunnerBase& runner) : _runner(runner) {}

  std::string name() const override { return "help"; }
  std::string description() const override {
    return "Display help information for " + _runner._executableName + ".";
  }
  std::string argumentsHint() const override { return "[command]"; }
  // Keeps it out of the command list and the suggestions; it can still be looked up by name.
  bool hidden() const override { return true; }

  Task<std::optional<int>> run(Arguments arguments) override {
    if (arguments.positionals.empty()) {
      _runner.printUsage();
    } else {
      _runner._printUsageOf(_commandNamedBy(arguments.positionals));
    }
    co_return std::nullopt;
  }

 private:
  const Command& _commandNamedBy(const std::vector<std::string>& words) const {
    const auto found = _runner._commands.find(words.front());
    if (found == _runner._commands.end()) {
      throw UsageError(noSuchCommand(words.front()), _runner._shortUsage());
    }
    const Command& command = *found->second;
    // The first word is checked before the count, so an unknown command is reported as such even
    // when more words follow.
    if (words.size() > 1) {
      const std::string path = _runner._executableName + " " + command.name();
      throw UsageError("Command \"" + path + "\" does not expect a subcommand.",
                       _runner._shortUsage(command));
    }
    return command;
  }

  const RunnerBase& _runner;
};

RunnerBase::RunnerBase(std::string executableName, std::string description)
    : _executableName(std::move(executableName)), _description(std::move(description)) {
  // The runner is still under construction here, but its members are ready, and the help command's
  // constructor only stores the reference.
  addCommand(std::make_unique<HelpCommand>(*this));
}

void RunnerBase::addFlag(Flag flag) {
  _argParser.addFlag(std::move(flag));
}

void RunnerBase::addCommand(std::unique_ptr<Command> command) {
  // Taken first, because the last line moves the command away. A name should be registered once:
  // emplace keeps the entry that is already there.
  const std::string name = command->name();
  _argParser.addCommand(name, command->argParser());
  _commands.emplace(name, std::move(command));
}

ParseResult RunnerBase::parse(const std::vector<std::string>& arguments) const {
  try {
    return _argParser.parse(arguments);
  } catch (const ParseError& error) {
    // Set when the error belongs to a command, whose own usage is then shown in place of the
    // general one.
    const auto& name = error.commandName;
    throw UsageError(error.what(), name ? _shortUsage(*_commands.at(*name)) : _shortUsage());
  }
}

Task<std::optional<int>> RunnerBase::dispatch(ParseResult parsed) {
  if (!parsed.commandName) {
    // A word left over without a command is an unknown command. With no word at all, the usage is
    // shown and nothing runs.
    if (!parsed.topLevel.positionals.empty()) {
      const std::string& word = parsed.topLevel.positionals.front();
      throw UsageError(noSuchCommand(word) + _suggestionFor(word), _shortUsage());
    }
    printUsage();
    co_return std::nullopt;
  }

  Command& command = *_commands.at(*parsed.commandName);
  // The help flag works before or after the command's name, and wins over running the command.
  if (parsed.command.flag("help") || parsed.topLevel.flag("help")) {
    _printUsageOf(command);
    co_return std::nullopt;
  }
  co_return co_await command.run(parsed.command);
}

std::string RunnerBase::usage() const {
  return _description + "\n\n" + _shortUsage();
}

std::string RunnerBase::_shortUsage() const {
  return join(
      {
          "Usage: " + _executableName + " <command> [arguments]",
          "",
          "Global options:",
          _argParser.usage(),
          "",
          commandList(_visibleCommands()),
          "",
          "Run \"" + _executableName + " help <command>\" for more information about a command.",
      },
      "\n");
}

std::string RunnerBase::_shortUsage(const Command& command) const {
  return join(
      {
          "Usage: " + _executableName + " " + command.name() + " " + command.argumentsHint(),
          command.argParser().usage(),
          "",
          "Run \"" + _executableName + " help\" to see global options.",
      },
      "\n");
}

void RunnerBase::_printUsageOf(const Command& command) const {
  printLine(Stream::output, command.description() + "\n\n" + _shortUsage(command));
}

std::vector<const Command*> RunnerBase::_visibleCommands() const {
  std::vector<const Command*> visible;
  // The map is sorted by name, so the list and the suggestions are too. The pointers are borrowed
  // from the map.
  for (const auto& [name, command] : _commands) {
    if (!command->hidden()) {
      visible.push_back(command.get());
    }
  }
  return visible;
}

std::string RunnerBase::_suggestionFor(const std::string& word) const {
  std::string similar;
  for (const Command* command : _visibleCommands()) {
    if (editDistance(word, command->name()) <= suggestionDistanceLimit) {
      similar += "  " + command->name() + "\n";
    }
  }
  // Meant to be appended to the error message, hence the leading blank line, and nothing at all if
  // no name is close.
  return similar.empty() ? "" : "\n\nDid you mean one of these?\n" + similar;
}

}  // namespace pellan
