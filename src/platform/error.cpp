#include "platform/error.h"

#include <cerrno>

namespace pellan {

Error::Error(const std::string& message, Place place)
    : std::runtime_error(message), _place(place) {}

Error::Error(const std::string& failure, std::error_code cause, Place place)
    : std::runtime_error(failure + ": " + cause.message()), _cause(cause), _place(place) {}

std::string Error::stackTrace() const {
  return std::string("#0  ") + _place.function + " (" + _place.file + ":" +
         std::to_string(_place.line) + ")";
}

std::error_code lastSystemError() {
  return {errno, std::generic_category()};
}

}  // namespace pellan
