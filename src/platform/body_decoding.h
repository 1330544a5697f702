// Turns the body of an HTTP response into text, by the charset that its Content-Type names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pellan {

// The body as UTF-8. UTF-8 and US-ASCII are checked strictly; any other charset, or none, is read
// as ISO-8859-1. A malformed Content-Type or a body invalid in its charset raises a FormatError.
std::string decodeBody(std::string_view body, const std::optional<std::string>& contentType);

}  // namespace pellan
