#include "commands/lorvex_command.h"

#include "platform/error.h"

namespace pellan {

LorvexCommand::LorvexCommand(const Logger& logger) : _logger(logger) {
  argParser().addFlag(
      {.name = "only-test", .abbreviation = 'o', .help = "Only test mirrors' speed"});
}

Task<std::optional<int>> LorvexCommand::run(Arguments /*arguments*/) {
  throw Error("the selection is not built yet");
}

}  // namespace pellan
