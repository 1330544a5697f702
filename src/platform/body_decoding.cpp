#include "platform/body_decoding.h"

#include <algorithm>
#include <array>

#include "platform/error.h"
#include "platform/text.h"

namespace pellan {
namespace {

using namespace std::string_view_literals;

constexpr std::array utf8Names{"utf-8"sv, "csutf8"sv};
constexpr std::array asciiNames{
    "us-ascii"sv,         "ascii"sv,     "iso-ir-6"sv, "ansi_x3.4-1968"sv, "ansi_x3.4-1986"sv,
    "iso_646.irv:1991"sv, "iso646-us"sv, "us"sv,       "ibm367"sv,         "cp367"sv,
    "csascii"sv};

bool isControl(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

bool isTokenCharacter(char c) {
  return !isControl(c) && R"( ()<>@,;:\"/[]?={})"sv.find(c) == std::string_view::npos;
}

// Reads `type/subtype; name=value; name="value"` from left to right.
class MediaTypeReader {
 public:
  explicit MediaTypeReader(std::string_view text) : _length(text.size()), _rest(text) {}

  // Checks the whole text, and returns its charset in lower case: empty if it names none.
  std::string readCharset() {
    _skipWhiteSpace();
    _readToken("a type");
    _expect("/");
    _readToken("a subtype");
    _skipWhiteSpace();

    std::string charset;
    while (!_rest.empty()) {
      _expect(";");
      _skipWhiteSpace();
      const std::string name = _readToken("a parameter name");
      _expect("=");
      const std::string value = skip(_rest, "\"") ? _readQuoted() : _readToken("a value");
      _skipWhiteSpace();
      if (toLower(name) == "charset") {
        charset = toLower(value);
      }
    }
    return charset;
  }

 private:
  void _skipWhiteSpace() {
    while (skip(_rest, " ") || skip(_rest, "\t") || skip(_rest, "\r\n ") || skip(_rest, "\r\n\t")) {
    }
  }

  void _expect(const std::string& separator) {
    if (!skip(_rest, separator)) {
      _fail('"' + separator + '"');
    }
  }

  std::string _readToken(const std::string& role) {
    std::string token(_rest.begin(), std::ranges::find_if_not(_rest, isTokenCharacter));
    if (token.empty()) {
      _fail(role);
    }
    _rest.remove_prefix(token.size());
    return token;
  }

  // Starts after the opening quote.
  std::string _readQuoted() {
    std::string value;
    while (!skip(_rest, "\"")) {
      skip(_rest, "\\");
      if (_rest.empty() || isControl(_rest.front())) {
        _fail("a closing quote");
      }
      value += _rest.front();
      _rest.remove_prefix(1);
    }
    return value;
  }

  [[noreturn]] void _fail(const std::string& expected, Place place = Place::here()) const {
    throw FormatError("Invalid media type in the response's Content-Type: expected " + expected +
                          " at offset " + std::to_string(_length - _rest.size()) + ".",
                      place);
  }

  size_t _length;
  std::string_view _rest;
};

// Both charsets are UTF-8 already; they differ in how far their code points go.
std::string checked(std::string_view body, const std::string& charset, char32_t highest) {
  for (std::string_view rest = body; !rest.empty();) {
    const size_t offset = body.size() - rest.size();
    const auto c = takeCodePoint(rest);
    if (!c || *c > highest) {
      throw FormatError("Invalid " + charset + " in the response's body at offset " +
                        std::to_string(offset) + ".");
    }
  }
  return std::string(body);
}

std::string fromLatin1(std::string_view body) {
  std::string text;
  for (const char byte : body) {
    const auto c = static_cast<unsigned char>(byte);
    if (c < 0x80) {
      text += byte;
    } else {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

}  // namespace

std::string decodeBody(std::string_view body, const std::optional<std::string>& contentType) {
  const std::string charset = contentType ? MediaTypeReader(*contentType).readCharset() : "";
  if (std::ranges::count(utf8Names, charset) > 0) {
    return checked(body, "UTF-8", 0x10FFFF);
  }
  if (std::ranges::count(asciiNames, charset) > 0) {
    return checked(body, "US-ASCII", 0x7F);
  }
  return fromLatin1(body);
}

}  // namespace pellan
