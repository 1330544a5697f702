// Writes messages to the console, each with a line end, in the stream and colour of its level.
#pragma once

#include <string_view>

namespace pellan {

class Logger {
 public:
  enum class Level { info, verbose };

  void setLevel(Level level) { _level = level; }

  // Standard error, light red.
  void err(std::string_view message) const;
  // Standard output, as it is.
  void info(std::string_view message) const;
  // Standard output, dark gray, and only at the level verbose.
  void detail(std::string_view message) const;

 private:
  Level _level = Level::info;
};

}  // namespace pellan
