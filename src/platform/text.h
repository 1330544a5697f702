// Small operations on texts. A text is a string of bytes, UTF-8 wherever it is well formed;
// none of these depends on the locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellan {

bool contains(std::string_view text, std::string_view part);

// Removes `prefix` from the front of `text`, and tells whether it was there.
bool skip(std::string_view& text, std::string_view prefix);

// Removes and returns the longest run of `characters` at the front of `text`.
std::string_view takeRun(std::string_view& text, std::string_view characters);

// Removes and returns the first code point of a text that isn't empty. Where that is not
// well-formed UTF-8, it removes one byte and returns nothing.
std::optional<char32_t> takeCodePoint(std::string_view& text);

// `text` less the Unicode white space and byte-order marks at its end.
std::string_view trimEnd(std::string_view text);

// The pieces between single separators, empty ones included: always at least one.
std::vector<std::string> split(std::string_view text, char separator);

std::string join(const std::vector<std::string>& pieces, std::string_view separator);

std::string replaceAll(std::string_view text, char unwanted, std::string_view replacement);

// `text` with its ASCII capitals in lower case.
std::string toLower(std::string_view text);

// The least number of insertions, deletions, substitutions and swaps of neighbours that turn `from`
// into `to` (the optimal string alignment distance), counted in UTF-16 code units.
size_t editDistance(std::string_view from, std::string_view to);

}  // namespace pellan
