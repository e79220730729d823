#pragma once
// Waiting on the window's thread without freezing the window.

#include <cstdint>

namespace app {

// Waits at least ms milliseconds while the window's pending events are handled; 0 handles them
// once.
void PauseKeepingWindowResponsive(std::uint32_t ms);

}  // namespace app
