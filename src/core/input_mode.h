#pragma once
// How the encoder is to read a source.

#include <string_view>

namespace core {

// As it is, through the tolerant reader that copes with damaged RealMedia, or as QuickTime.
enum class InputMode { Direct, Tolerant, QuickTime };

// What the encoder's input path starts with when it is to be read in the tolerant mode, in
// conversions and probes alike.
inline constexpr std::string_view TolerantInputPrefix = "DS:\\\\";

}  // namespace core
