// One GET on one connection, from the name look-up to the last byte. For the client alone.
#pragma once

#include "platform/https/client.h"
#include "platform/task.h"
#include "platform/url.h"

namespace pellan {

// Raises an Error that names the step that failed. The body of a redirect is not read.
Task<Response> exchange(Url url);

}  // namespace pellan
