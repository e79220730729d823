#pragma once
// Checks that the encoder's files lie in the program folder before any encoder work.

#include <functional>
#include <string>
#include <vector>

#include "core/controls.h"
#include "core/user_text.h"

namespace core {

inline constexpr const char* MissingFileText =
    USER_TEXT("A required file is missing!\n\rPlease re-install this software");
inline constexpr const char* InformationCaption = USER_TEXT("Information");

struct RequiredFilesCheck {
    std::string appFolder;  // with its trailing separator
    std::vector<std::string> requiredNames;  // tested in this order
    std::function<bool(const std::string&)> fileExists;
    Prompt* prompt = nullptr;
    std::function<void()> unlockControls;
};

// True when a file is missing. Tells the user once, at the first missing file, and always ends by
// unlocking the controls.
bool CheckRequiredFiles(const RequiredFilesCheck& check);

}  // namespace core
