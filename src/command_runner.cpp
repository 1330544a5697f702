/*
 * Turns the arguments into an exit status. `run` parses them, sets the logger's level and awaits
 * `runCommand`, which answers `--version` itself and dispatches the rest. The level has to be set
 * before the dispatch, because the command holds a reference to this runner's logger and logs
 * through it. Both kinds of command-line error end here as EX_USAGE.
 */
#include "command_runner.h"

#include <sysexits.h>

#include <memory>

#include "commands/lorvex_command.h"
#include "platform/error.h"

namespace pellan {
namespace {

constexpr std::string_view version = "0.0.1";

std::string describe(const Arguments::Option& option) {
  return option.name + (option.value ? ": true" : ": false");
}

}  // namespace

PellanLorvexCommandRunner::PellanLorvexCommandRunner()
    : RunnerBase("pellan-lorvex", "A Very Good Project created by Pellan.") {
  addFlag({.name = "version", .abbreviation = 'v', .help = "Print the current version."});
  addFlag({.name = "verbose",
           .help = "Noisy logging, including all shell commands executed.",
           .negatable = true});
  addCommand(std::make_unique<LorvexCommand>(_logger));
}

Task<int> PellanLorvexCommandRunner::run(std::vector<std::string> arguments) {
  try {
    const ParseResult parsed = parse(arguments);
    if (parsed.topLevel.flag("verbose")) {
      _logger.setLevel(Logger::Level::verbose);
    }
    const std::optional<int> status = co_await runCommand(parsed);
    // A dispatch that yields no status counts as success, so the shell sees 0.
    co_return status.value_or(EX_OK);
  } catch (const FormatError& error) {
    _logger.err(error.what());
    _logger.err(error.stackTrace());
    _logger.info("");
    // The runner's own usage is printed here, whereas a UsageError carries the text to show.
    printUsage();
  } catch (const UsageError& error) {
    _logger.err(error.what());
    _logger.info("");
    _logger.info(error.usage);
  }
  co_return EX_USAGE;
}

Task<std::optional<int>> PellanLorvexCommandRunner::runCommand(ParseResult parsed) {
  // Comes before the version check, so that a run with `--version` is dumped too.
  _dumpArguments(parsed);
  if (parsed.topLevel.flag("version")) {
    _logger.info(version);
    co_return EX_OK;
  }
  co_return co_await dispatch(std::move(parsed));
}

void PellanLorvexCommandRunner::printUsage() const {
  _logger.info(usage());
}

void PellanLorvexCommandRunner::_dumpArguments(const ParseResult& parsed) const {
  _logger.detail("Argument information:");
  _logger.detail("  Top level options:");
  // Holds just the flags that were given: `-v` is listed as `version: true`, an absent `verbose`
  // not at all.
  for (const auto& option : parsed.topLevel.options) {
    _logger.detail("  - " + describe(option));
  }
  if (parsed.commandName) {
    _logger.detail("  Command: " + *parsed.commandName);
    _logger.detail("    Command options:");
    for (const auto& option : parsed.command.options) {
      _logger.detail("    - " + describe(option));
    }
  }
}

}  // namespace pellan
