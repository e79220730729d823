#pragma once
// Waiting a while, and the output size text of the job list.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// Waits at least ms milliseconds. handlePending, when given, is called again and again meanwhile,
// so that a window thread keeps handling its events; without it this is a plain wait. A wrap of
// the millisecond counter does no harm.
void PauseMilliseconds(std::uint32_t ms, const std::function<void()>& handlePending = {});

// The size of the file in bytes as decimal text ("0" for an empty file), the empty text when no
// such file exists, and "nil" when the look-up itself fails.
std::string FileSizeText(const std::string& path);

}  // namespace engine
