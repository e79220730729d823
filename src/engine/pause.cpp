/*
 * Waits by comparing tick counts, in slices of at most 10 ms when a handler is given.
 */
#include "engine/pause.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/platform.h"

namespace engine {

void PauseMilliseconds(std::uint32_t ms, const std::function<void()>& handlePending)
{
    const auto start = static_cast<std::uint32_t>(platform::TickMilliseconds());
    for (;;) {
        if (handlePending) handlePending();
        // Unsigned subtraction survives a wrap: start 4294967290 and now 4 give 10 ms passed.
        const std::uint32_t passed = static_cast<std::uint32_t>(platform::TickMilliseconds()) - start;
        if (passed >= ms) return;
        const std::uint32_t slice = handlePending ? std::min<std::uint32_t>(ms - passed, 10) : ms - passed;
        std::this_thread::sleep_for(std::chrono::milliseconds(slice));
    }
}

}  // namespace engine
