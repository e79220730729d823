#pragma once
// A path's parts as its text means them, read without asking the file system.

#include <string>
#include <string_view>
#include <vector>

namespace core {

// The parts between any of the separators: empty parts and "." go, ".." takes back the part
// before it (none above the start), so no part of the result is empty, "." or "..".
std::vector<std::string> ResolvedParts(std::string_view path, std::string_view separators);

}  // namespace core
