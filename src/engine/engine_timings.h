#pragma once
// The pacing of a run and of the watchdog. The window uses these values; the console
// program and tests set their own.

#include <cstdint>

namespace engine {

struct EngineTimings {
    std::uint32_t readPauseMs = 360;  // before every read of the encoder's output
    std::uint32_t fullBarPauseMs = 260;  // the full bar stays this long at the end of a run
    int watchdogIntervalMs = 2000;  // the watchdog looks at the frame count this often
    int stallTickLimit = 8;  // unchanged frame counts in a row that end the encoder
};

}  // namespace engine
