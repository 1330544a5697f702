// The connectivity probe.
#pragma once

#include "platform/task.h"

namespace pellan {

// Whether a well-known site answers with status 200. If it doesn't answer at all, raises an Error.
Task<bool> networkTest();

}  // namespace pellan
