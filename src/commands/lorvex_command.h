// The command `lorvex`: announces a selection, runs it, and turns its outcome into the exit status.
#pragma once

#include <optional>
#include <string>

#include "platform/command.h"
#include "platform/logger.h"

namespace pellan {

class LorvexCommand : public Command {
 public:
  // `logger` is the runner's.
  explicit LorvexCommand(const Logger& logger);

  std::string name() const override { return "lorvex"; }
  std::string description() const override {
    return "Get fastest mirror and generate config file for vantu";
  }
  Task<std::optional<int>> run(Arguments arguments) override;

 private:
  const Logger& _logger;
};

}  // namespace pellan
