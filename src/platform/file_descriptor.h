// Ownership of a file descriptor, and the one loop that writes to a descriptor.
#pragma once

#include <string_view>
#include <system_error>

namespace pellan {

class FileDescriptor {
 public:
  // Takes over `descriptor`, which may be the -1 of a call that failed.
  explicit FileDescriptor(int descriptor) : _descriptor(descriptor) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();

  bool isOpen() const { return _descriptor >= 0; }
  int get() const { return _descriptor; }
  // Hands the descriptor to the caller, for instance to close it and look at the result.
  int release();

 private:
  int _descriptor;
};

// Blocks until every byte is written, also where the descriptor itself is non-blocking.
[[nodiscard]] std::error_code writeAll(int descriptor, std::string_view bytes);

}  // namespace pellan
