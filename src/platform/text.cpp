/*
 * Helpers for text held as UTF-8 bytes. skip, takeRun and takeCodePoint consume from the front of
 * the caller's view, so that calls can be chained into small parsers. trimEnd and editDistance
 * decode code points, while the others work byte by byte.
 */
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <bit>

namespace pellan {
namespace {

bool isWhiteSpace(char32_t c) {
  constexpr std::u32string_view others = U" \x85\xA0\x1680\x2028\x2029\x202F\x205F\x3000\xFEFF";
  return (c >= 0x09 && c <= 0x0D) || (c >= 0x2000 && c <= 0x200A) ||
         others.find(c) != std::u32string_view::npos;
}

std::u16string toUtf16(std::string_view text) {
  std::u16string units;
  while (!text.empty()) {
    // Each byte that starts no valid sequence becomes one replacement character.
    const char32_t c = takeCodePoint(text).value_or(U'\uFFFD');
    if (c < 0x10000) {
      units += static_cast<char16_t>(c);
    } else {
      // U+1F600 less 0x10000 is 0xF600: its upper bits give 0xD83D, and the low ten give 0xDE00.
      units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
  }
  return units;
}

}  // namespace

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool skip(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) {
    return false;
  }
  text.remove_prefix(prefix.size());
  return true;
}

std::string_view takeRun(std::string_view& text, std::string_view characters) {
  // If every character belongs to the set, the search yields npos and the run is the whole text.
  const std::string_view run = text.substr(0, text.find_first_not_of(characters));
  text.remove_prefix(run.size());
  return run;
}

std::optional<char32_t> takeCodePoint(std::string_view& text) {
  // The text must not be empty. On a malformed sequence only this first byte is consumed, so a
  // loop always advances and can pick up again at the next byte.
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) {
    return lead;
  }

  // The leading one bits give the length: 0xE2 is 1110 0010, so 3 bytes. A stray continuation byte
  // gives 1 and is refused.
  const auto length = static_cast<size_t>(std::countl_one(lead));
  if (length < 2 || length > 4 || text.size() < length - 1) {
    return std::nullopt;
  }
  char32_t c = lead & (0x7FU >> length);
  for (const char byte : text.substr(0, length - 1)) {
    if ((byte & 0xC0) != 0x80) {
      return std::nullopt;
    }
    c = (c << 6) | (byte & 0x3F);
  }

  // Refuses overlong forms: C0 AF would decode to 0x2F, which is below the 0x80 that two bytes
  // must reach.
  constexpr std::array<char32_t, 5> leastOfLength{0, 0, 0x80, 0x800, 0x10000};
  const bool isSurrogate = c >= 0xD800 && c <= 0xDFFF;
  if (c < leastOfLength[length] || c > 0x10FFFF || isSurrogate) {
    return std::nullopt;
  }
  text.remove_prefix(length - 1);
  return c;
}

std::string_view trimEnd(std::string_view text) {
  size_t kept = 0;
  for (std::string_view rest = text; !rest.empty();) {
    const auto c = takeCodePoint(rest);
    if (!c || !isWhiteSpace(*c)) {
      // The end of the last code point that isn't white space. Malformed bytes count as text and
      // are kept.
      kept = text.size() - rest.size();
    }
  }
  return text.substr(0, kept);
}

std::vector<std::string> split(std::string_view text, char separator) {
  // There is always one piece more than separators, so an empty text gives one empty piece.
  std::vector<std::string> pieces(1);
  for (const char c : text) {
    if (c == separator) {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string text;
  for (const std::string& piece : pieces) {
    // Compares addresses, not contents, so a later piece equal to the first still gets its
    // separator.
    if (&piece != &pieces.front()) {
      text += separator;
    }
    text += piece;
  }
  return text;
}

std::string replaceAll(std::string_view text, char unwanted, std::string_view replacement) {
  return join(split(text, unwanted), replacement);
}

std::string toLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return lower;
}

size_t editDistance(std::string_view from, std::string_view to) {
  // The space in front lets index 0 stand for the empty prefix, and a[i] for the i-th unit.
  const std::u16string a = u" " + toUtf16(from);
  const std::u16string b = u" " + toUtf16(to);

  // Cell (i, j) is the distance between the first i units of `from` and the first j of `to`.
  std::vector<size_t> table(a.size() * b.size());
  const auto cell = [&](size_t i, size_t j) -> size_t& { return table[i * b.size() + j]; };

  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t j = 0; j < b.size(); ++j) {
      if (i == 0 || j == 0) {
        cell(i, j) = i + j;
        continue;
      }
      const size_t substitution = a[i] == b[j] ? 0 : 1;
      cell(i, j) =
          std::min({cell(i - 1, j) + 1, cell(i, j - 1) + 1, cell(i - 1, j - 1) + substitution});
      // Two swapped neighbours cost 1, not 2: "hlep" is one edit from "help".
      if (i > 1 && j > 1 && a[i] == b[j - 1] && a[i - 1] == b[j]) {
        cell(i, j) = std::min(cell(i, j), cell(i - 2, j - 2) + 1);
      }
    }
  }
  return table.back();
}

}  // namespace pellan
