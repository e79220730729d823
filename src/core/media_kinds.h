#pragma once
// Which source files are RealMedia: read through the tolerant input mode first, and picked out of
// folders that the user hands over whole.

#include <string_view>

namespace core {

// True for .rm, .rmvb, .ram and .ra, in any letter case.
bool IsRealMediaPath(std::string_view path);

}  // namespace core
