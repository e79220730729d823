/*
 * Uses the 64-bit tick count, which does not wrap after 49.7 days.
 */
#include <windows.h>

#include "platform/platform.h"

namespace platform {

std::uint64_t TickMilliseconds() { return GetTickCount64(); }

}  // namespace platform
