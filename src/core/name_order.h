#pragma once
// The order in which a file manager lists names, used wherever files are listed for the user.

#include <string_view>

namespace core {

// True when a sorts before b: letters A to Z compared without case, and runs of digits compared
// by their value, so "Part 2" comes before "part 10" and "007" beside "7". Names that tie this way
// fall back to their plain bytes, so the order is total and the same on every run.
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace core
