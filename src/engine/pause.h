#pragma once
// Waiting a while, optionally while the window goes on handling its events.

#include <cstdint>
#include <functional>

namespace engine {

// Waits at least ms milliseconds. handlePending, when given, is called again and again meanwhile,
// so that a window thread keeps handling its events; without it this is a plain wait. A wrap of
// the millisecond counter does no harm.
void PauseMilliseconds(std::uint32_t ms, const std::function<void()>& handlePending = {});

}  // namespace engine
