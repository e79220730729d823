#pragma once
// The settings file: six settings that survive a restart, in a profile (INI) text file. What is
// written, how it is read back and what a broken file means; where it lives is settings_place.h.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/controls.h"

namespace core {

inline constexpr const char* SettingsFileName = "vevazu.ini";

// A file this program wrote is a few hundred bytes; one larger than this is not a settings file.
inline constexpr std::size_t MaxSettingsFileBytes = std::size_t{1024} * 1024;

// The controls that are the settings' only store between loading and saving.
struct SettingsControls {
    TextField* outputFolder = nullptr;
    Check* overwrite = nullptr;
    Check* shutDown = nullptr;           // power off after the batch
    Selector* outputFormat = nullptr;
    Selector* letterBox = nullptr;
    // The drop-down length: saved from the options window's spin edit; loading hands the stored
    // number to DropDownItemCount and then to the spin edit, which keeps it within its range.
    std::function<int()> dropDownItems;
    std::function<void(int)> setDropDownItems;
};

// The whole file as it is written when the main window closes: sections and keys in a fixed order.
std::string SettingsFileText(const SettingsControls& controls);

enum class SettingsLoad {
    Applied,
    DeleteFile,   // the file is broken, or asks for its own removal; what was applied stays applied
};

// Applies a settings file's text to the controls, step by step as at start-up. A text longer than
// MaxSettingsFileBytes or holding NUL bytes is not a settings file: nothing is applied.
SettingsLoad ApplySettingsFileText(const std::string& text, SettingsControls& controls);

// One stored integer: decimal, or hexadecimal after "0x"; anything else is no integer.
std::optional<int> ParseSettingsInteger(const std::string& value);

}  // namespace core
