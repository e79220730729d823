#pragma once
// Keeping the source's aspect ratio inside the chosen frame: a smaller picture size plus black bars,
// in place of the plain frame size option.

#include <string>

namespace core {

// rowVideoSize: the job row's "Video Size" text; sizeOption: the plain option, " -s 320x240".
// 0 = leave the size alone, 1 = bars at top and bottom, 2 = bars left and right.
int LetterboxDirection(const std::string& rowVideoSize, const std::string& sizeOption);

// The replacing size option, or "error".
std::string PadTopBottom(const std::string& rowVideoSize, const std::string& sizeOption);
std::string PadLeftRight(const std::string& rowVideoSize, const std::string& sizeOption);

// The size option with the letterbox applied: the padded one, or sizeOption unchanged.
std::string LetterboxedSize(const std::string& rowVideoSize, const std::string& sizeOption);

}  // namespace core
