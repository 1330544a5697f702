// Reads a command line of flags, at most one command word, and positional arguments.
// After the command word a flag is looked up among the command's flags, then the top level's.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pellan {

struct Flag {
  std::string name;
  std::optional<char> abbreviation;
  std::string help;
  bool negatable = false;
};

// What was given at one level of the command line: the top level, or the command.
struct Arguments {
  struct Option {
    std::string name;
    bool value;
  };

  std::vector<Option> options;  // Each once, in the order first given, with its last value.
  std::vector<std::string> positionals;

  // False for a flag that was not given.
  bool flag(std::string_view name) const;
  void set(const std::string& name, bool value);
};

struct ParseResult {
  Arguments topLevel;
  std::optional<std::string> commandName;
  Arguments command;
};

struct ParseError : std::runtime_error {
  ParseError(const std::string& message, std::optional<std::string> command)
      : std::runtime_error(message), commandName(std::move(command)) {}

  std::optional<std::string> commandName;  // The command among whose arguments it arose.
};

class ArgParser {
 public:
  // Starts with the flag `help`, which every level has.
  ArgParser();

  void addFlag(Flag flag);
  // Makes `name` a command word. `grammar` reads what follows it, and must outlive this parser.
  void addCommand(const std::string& name, const ArgParser& grammar);

  // Raises a ParseError at the first argument that breaks a rule.
  ParseResult parse(const std::vector<std::string>& arguments) const;

  // The table of flags for a usage text, without a final line end.
  std::string usage() const;

 private:
  class Reader;

  std::vector<Flag> _flags;
  std::map<std::string, const ArgParser*> _commands;
};

}  // namespace pellan
