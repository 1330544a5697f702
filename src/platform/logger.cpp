/*
 * Hands each message to the console with its stream and colour; details are dropped before any
 * painting unless the level is verbose.
 */
#include "platform/logger.h"

#include "platform/console.h"

namespace pellan {

void Logger::err(std::string_view message) const {
  printLine(Stream::error, paint(Colour::lightRed, message));
}

void Logger::info(std::string_view message) const {
  printLine(Stream::output, message);
}

void Logger::detail(std::string_view message) const {
  if (_level == Level::verbose) {
    printLine(Stream::output, paint(Colour::darkGray, message));
  }
}

}  // namespace pellan
