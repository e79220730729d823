#pragma once
// Texts kept one to a field of a line: a backslash, a tab, a line feed and a carriage return are
// written as "\\", "\t", "\n" and "\r", so a field never holds a separator and comes back exactly.

#include <optional>
#include <string>
#include <string_view>

namespace core {

std::string BackslashEscaped(std::string_view text);

// None for a text with a lone backslash at its end or before any other letter.
std::optional<std::string> BackslashUnescaped(std::string_view text);

}  // namespace core
