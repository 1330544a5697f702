// One whole selection: probe, download, measure, and point apt and apt-fast at the fastest mirrors.
#pragma once

#include <optional>
#include <string>

#include "platform/task.h"

namespace pellan {

// The outcome of a selection. It has failed only if `success` is false.
struct Status {
  std::optional<bool> success;  // Not set by a test that went well.
  std::string msg;              // For the user, on failure.
};

// With `onlyTest` nothing is written. Failures that the Status doesn't tell of are raised.
Task<Status> lorvex(bool onlyTest);

}  // namespace pellan
