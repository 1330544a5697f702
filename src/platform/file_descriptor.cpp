#include "platform/file_descriptor.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/error.h"

namespace pellan {

FileDescriptor::~FileDescriptor() {
  if (isOpen()) {
    ::close(_descriptor);
  }
}

int FileDescriptor::release() {
  return std::exchange(_descriptor, -1);
}

std::error_code writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
    } else if (errno == EAGAIN) {
      pollfd writable{.fd = descriptor, .events = POLLOUT};
      ::poll(&writable, 1, -1);
    } else if (errno != EINTR) {
      return lastSystemError();
    }
  }
  return {};
}

}  // namespace pellan
