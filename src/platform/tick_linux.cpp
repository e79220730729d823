/*
 * Reads the monotonic clock in whole milliseconds, so setting the wall clock cannot disturb
 * measured intervals.
 */
#include <time.h>

#include "platform/platform.h"

namespace platform {

std::uint64_t TickMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

}  // namespace platform
