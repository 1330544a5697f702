/*
 * Reads a command line against a grammar of flags and commands, and lays out the usage text. A
 * Reader goes over the arguments once: each is tried as a command word, then as an option, and is
 * otherwise kept as a positional. A command word puts its own grammar in front of the levels, so
 * flags after it are looked up there first and in the outer grammar next. Results collect in one
 * ParseResult, and the first error ends the pass with an exception.
 */
#include "platform/arg_parser.h"

#include <algorithm>

#include "platform/text.h"

namespace pellan {
namespace {

constexpr std::string_view longNameCharacters =
    "-_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Drops the first two characters, `-` and `_`, so these have to stay in front.
constexpr std::string_view shortNameCharacters = longNameCharacters.substr(2);

// Both forms are four characters wide, which keeps the next column aligned.
std::string abbreviationText(const Flag& flag) {
  return flag.abbreviation ? std::string{'-', *flag.abbreviation, ',', ' '} : "    ";
}

std::string nameText(const Flag& flag) {
  return (flag.negatable ? "--[no-]" : "--") + flag.name;
}

}  // namespace

bool Arguments::flag(std::string_view name) const {
  const auto given = std::ranges::find(options, name, &Option::name);
  return given != options.end() && given->value;
}

// The last use wins: `--verbose --no-verbose` leaves one option, with the value false.
void Arguments::set(const std::string& name, bool value) {
  const auto given = std::ranges::find(options, name, &Option::name);
  if (given == options.end()) {
    options.push_back({name, value});
  } else {
    given->value = value;
  }
}

// One pass over one command line.
class ArgParser::Reader {
 public:
  // `_levels` points into `_result`, so a copied Reader would still write to the first one's
  // result.
  explicit Reader(const ArgParser& topLevel) : _levels{{&topLevel, &_result.topLevel}} {}

  ParseResult read(const std::vector<std::string>& arguments) {
    bool onlyPositionals = false;
    for (const std::string& argument : arguments) {
      // The first `--` is dropped; a second one is an ordinary positional.
      if (!onlyPositionals && argument == "--") {
        onlyPositionals = true;
      } else if (onlyPositionals || !(_readCommandWord(argument) || _readOption(argument))) {
        _levels.front().given->positionals.push_back(argument);
      }
    }
    return _result;
  }

 private:
  struct Level {
    const ArgParser* grammar;
    Arguments* given;
  };

  // A flag, and the level that defines it.
  struct Match {
    const Flag* flag;
    Arguments* given;

    void set(bool value) const { given->set(flag->name, value); }
  };

  bool _readCommandWord(const std::string& word) {
    const auto [grammar, given] = _levels.front();
    const auto command = grammar->_commands.find(word);
    if (command == grammar->_commands.end()) {
      return false;
    }
    // `x lorvex` fails here, since `x` was already kept as a positional.
    if (!given->positionals.empty()) {
      _fail("Cannot specify arguments before a command.");
    }
    _result.commandName = word;
    _levels.insert(_levels.begin(), {command->second, &_result.command});
    return true;
  }

  // False for an argument that doesn't have the form of an option.
  bool _readOption(std::string_view rest) {
    if (rest.find_first_of("\r\n") != std::string_view::npos) {
      return false;
    }
    if (skip(rest, "--")) {
      const std::string name(takeRun(rest, longNameCharacters));
      // `--verbose.x` stops at the dot and so is no option; `--verbose=` is one, and counts as
      // having a value.
      if (rest.empty() || rest.starts_with('=')) {
        _readLongOption(name, !rest.empty());
        return true;
      }
    } else if (skip(rest, "-")) {
      const std::string letters(takeRun(rest, shortNameCharacters));
      if (!letters.empty()) {
        _readShortFlags(letters, std::string(rest));
        return true;
      }
    }
    return false;
  }

  void _readLongOption(const std::string& name, bool hasValue) {
    // The whole name is tried first, so a flag whose own name starts with `no-` isn't taken for a
    // negation.
    if (const auto match = _find(&Flag::name, name)) {
      if (hasValue) {
        _fail("Flag option \"" + name + "\" should not be given a value.");
      }
      match->set(true);
      return;
    }

    const auto negated =
        name.starts_with("no-") ? _find(&Flag::name, name.substr(3)) : std::nullopt;
    if (!negated) {
      _fail("Could not find an option named \"" + name + "\".");
    }
    if (!negated->flag->negatable) {
      _fail("Cannot negate option \"" + name + "\".");
    }
    negated->set(false);
  }

  void _readShortFlags(const std::string& letters, const std::string& tail) {
    const bool isGroup = letters.size() > 1 || !tail.empty();
    for (const char letter : letters) {
      const std::string quoted{'"', '-', letter, '"'};
      const auto match = _find(&Flag::abbreviation, letter);
      if (!match) {
        _fail(isGroup ? "Could not find an option with short name " + quoted + "."
                      : "Could not find an option or flag " + quoted + ".");
      }
      // A tail fails on the first letter, which is why the value begins at the second: after
      // `lorvex`, `-ov=1` reports the value `v=1`. Without a tail, each letter sets its own flag.
      if (!tail.empty()) {
        const std::string value = letters.substr(1) + tail;
        _fail("Option " + quoted + " is a flag and cannot handle value \"" + value + "\".");
      }
      match->set(true);
    }
  }

  // The current level comes first, so a command's `help` hides the outer one: `lorvex --help` sets
  // the command's flag, `--help lorvex` the top level's.
  std::optional<Match> _find(auto Flag::*field, const auto& wanted) const {
    for (const auto& [grammar, given] : _levels) {
      for (const Flag& flag : grammar->_flags) {
        if (flag.*field == wanted) {
          return Match{&flag, given};
        }
      }
    }
    return std::nullopt;
  }

  [[noreturn]] void _fail(const std::string& message) const {
    throw ParseError(message, _result.commandName);
  }

  ParseResult _result;
  std::vector<Level> _levels;  // The current level first.
};

// Each grammar gets `help`, as the first row of its usage.
ArgParser::ArgParser() {
  addFlag({.name = "help", .abbreviation = 'h', .help = "Print this usage information."});
}

void ArgParser::addFlag(Flag flag) {
  _flags.push_back(std::move(flag));
}

// Keeps only the address, so `grammar` must outlive this parser and stay where it is.
void ArgParser::addCommand(const std::string& name, const ArgParser& grammar) {
  _commands.emplace(name, &grammar);
}

ParseResult ArgParser::parse(const std::vector<std::string>& arguments) const {
  return Reader(*this).read(arguments);
}

std::string ArgParser::usage() const {
  // The name column is four wider than the longest name: `--[no-]verbose` has 14 characters, so
  // `--help` beside it is padded to 18.
  size_t longestName = 0;
  for (const Flag& flag : _flags) {
    longestName = std::max(longestName, nameText(flag).size());
  }

  std::vector<std::string> rows;
  for (const Flag& flag : _flags) {
    std::string name = nameText(flag);
    name.resize(longestName + 4, ' ');
    rows.push_back(abbreviationText(flag) + name + flag.help);
  }
  return join(rows, "\n");
}

}  // namespace pellan
