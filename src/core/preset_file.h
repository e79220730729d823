#pragma once
// A preset: the settings a user keeps under a name, as a profile (INI) text file. It holds the
// format, every list's choice, the volume, the output folder and whether folders are kept; the
// overwrite and power-off options, the jobs at a time and the drop-down length stay as the user
// has them. A preset is read and checked whole before any of it is used.

#include <cstddef>
#include <optional>
#include <string>

#include "core/choice_menu.h"
#include "core/text_with_figures.h"

namespace core {

// A preset this program wrote is well under a kilobyte.
inline constexpr std::size_t MaxPresetFileBytes = std::size_t{64} * 1024;

// The preset's text of the settings.
std::string PresetText(const ChoiceSheet& sheet);

struct PresetRead {
    std::optional<ChoiceSheet> sheet;  // none when the preset is refused
    TextWithFigures problem;  // why it was refused, to follow "cannot be applied: "
};

// The settings a preset gives, made from the current ones as the window makes them when the user
// picks the preset's format and then each of its choices; what a preset does not hold stays as it
// is. A text that is no preset, misses a line or holds a value the format does not offer is refused.
PresetRead ReadPreset(const std::string& text, const ChoiceSheet& current);

// The problems of the file itself: larger than MaxPresetFileBytes, not readable, not written.
TextWithFigures PresetTooLarge();
TextWithFigures PresetUnreadable(const std::string& error);
TextWithFigures PresetNotWritten(const std::string& path, const std::string& error);

}  // namespace core
