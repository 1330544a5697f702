// URLs and relative references (RFC 3986). Every piece is kept as written, escapes and all,
// so none holds a blank or a control character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pellan {

// A piece that the text doesn't have is empty. User information and fragment are not kept.
struct Url {
  std::string scheme;  // In lower case.
  std::string host;    // An IPv6 address without its brackets.
  std::string port;
  std::string path;
  std::string query;  // With its question mark.

  // Host and port as a URL has them.
  std::string authority() const;
  std::string text() const { return scheme + "://" + authority() + path + query; }

  bool operator==(const Url&) const = default;
};

// Nothing for a text that is neither a valid URL nor a valid relative reference.
std::optional<Url> parseUrl(std::string_view text);

// Where the link `reference` leads from `base`, which has a host and a path. Characters that a URL
// can't hold are escaped, as browsers do.
std::optional<Url> resolveUrl(const Url& base, std::string_view reference);

// `text` with its percent escapes decoded, or as it is if one of them is malformed.
std::string percentDecode(std::string_view text);

}  // namespace pellan
