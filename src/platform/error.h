// The errors that the program raises. Each says what was being done, to what, and why it failed,
// and remembers the place where it was raised.
#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace pellan {

// A place in the source. (clang-tidy 14 can't read std::source_location.)
struct Place {
  const char* function;
  const char* file;
  int line;

  // As a default argument, this is the place of the call.
  static Place here(const char* function = __builtin_FUNCTION(),
                    const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    return {function, file, line};
  }
};

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message, Place place = Place::here());
  // Reads "<failure>: <cause>", as in "cannot write /etc/motd: Permission denied".
  Error(const std::string& failure, std::error_code cause, Place place = Place::here());

  std::error_code cause() const { return _cause; }
  // One frame: a coroutine's callers are not on the stack.
  std::string stackTrace() const;

 private:
  std::error_code _cause;
  Place _place;
};

// A text doesn't have the form expected of it.
class FormatError : public Error {
 public:
  explicit FormatError(const std::string& message, Place place = Place::here())
      : Error(message, place) {}
};

// What errno says now.
std::error_code lastSystemError();

}  // namespace pellan
