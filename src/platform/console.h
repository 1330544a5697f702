// Standard output and standard error. Nothing is buffered, so texts arrive in the order written
// however the process ends, and a write that fails raises an Error on the spot.
#pragma once

#include <string>
#include <string_view>

namespace pellan {

enum class Stream { output = 1, error = 2 };

// The values are the ANSI codes.
enum class Colour {
  darkGray = 90,
  lightRed = 91,
  lightGreen = 92,
  lightYellow = 93,
  lightBlue = 94,
};

// Makes every failing write an error that can be reported. Call it before anything is opened.
void prepareStreams();

void print(Stream stream, std::string_view text);
void printLine(Stream stream, std::string_view text);
void closeStream(Stream stream);

// `text` in `colour` where both streams are terminals that show it, and plain otherwise.
std::string paint(Colour colour, std::string_view text);

}  // namespace pellan
