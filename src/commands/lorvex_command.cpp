/*
 * Shows a banner, awaits the selection and maps its outcome to an exit status. A failure logs its
 * message and yields EX_UNAVAILABLE, while an error that is raised passes through to the runner.
 */
#include "commands/lorvex_command.h"

#include <sysexits.h>

#include "commands/modules/lorvex/lorvex.h"
#include "platform/console.h"

namespace pellan {
namespace {

constexpr std::string_view banner = R"(Get the fastest mirror which will be write into source file
And generate a config file for vantu
)";

}  // namespace

LorvexCommand::LorvexCommand(const Logger& logger) : _logger(logger) {
  argParser().addFlag(
      {.name = "only-test", .abbreviation = 'o', .help = "Only test mirrors' speed"});
}

Task<std::optional<int>> LorvexCommand::run(Arguments arguments) {
  _logger.info(paint(Colour::lightBlue, banner));

  const bool onlyTest = arguments.flag("only-test");
  const Status status = co_await lorvex(onlyTest);
  // A test run leaves `success` unset, and that counts as having gone well.
  if (!status.success.value_or(true)) {
    _logger.err(status.msg);
    co_return EX_UNAVAILABLE;
  }
  co_return EX_OK;
}

}  // namespace pellan
