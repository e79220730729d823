#pragma once
// Work that would hold up the host's thread (reading a large or slow file, listing a large folder),
// done on a thread of its own while the host goes on handling its events.

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <utility>

namespace intake {

// Runs work on a thread of its own and returns its result; meanwhile handleEvents is called at
// least every pollMs milliseconds. An exception of the work reaches the caller.
template <typename Work>
auto DoAside(Work work, std::uint32_t pollMs, const std::function<void()>& handleEvents)
{
    auto result = std::async(std::launch::async, std::move(work));
    while (result.wait_for(std::chrono::milliseconds(pollMs)) != std::future_status::ready) handleEvents();
    return result.get();
}

}  // namespace intake
