#pragma once
// What an open file, pipe or process is to the system: a descriptor on Linux, a handle on
// Windows. Both fit in one integer, so the classes that hold one keep one declaration.

#include <cstdint>

namespace platform {

using NativeHandle = std::intptr_t;

// Held by no object: -1 is no descriptor, and INVALID_HANDLE_VALUE is -1 as well.
inline constexpr NativeHandle NoHandle = -1;

}  // namespace platform
