#pragma once
// The output formats the user can choose, in the order of the output format list.

#include <array>
#include <string>
#include <string_view>

#include "core/controls.h"

namespace core {

struct FormatEntry {
    std::string_view name;   // the item text of the output format list, exact
    std::string_view key;    // the "Output" column text; lower-cased, the file extension
    bool AllowsAspectRatio;
};

inline constexpr int VideoFormatCount = 14;
inline constexpr int FormatCount = 22;

// The list item between the video and the audio formats; it matches no entry.
inline constexpr std::string_view FormatSeparator =
    "              -----------------------------------------------------";

extern const std::array<FormatEntry, FormatCount> FormatCatalogue;

// The entry whose name equals the text exactly (case and blanks count), or nullptr.
const FormatEntry* FindFormatEntry(std::string_view itemText);

// Clears the list, adds the video formats, the separator and the audio formats, shows every item
// when dropped down, and selects the first item.
void FillOutputFormatList(Selector& comboOutputFormat);

// Sets key to the key of the selected format; leaves it as passed when nothing matches.
void SelectedFormatKey(const Selector& comboOutputFormat, std::string& key);

// True unless a format whose name equals the selected text forbids the aspect ratio selector.
bool FormatAllowsAspectRatio(const Selector& comboOutputFormat);

}  // namespace core
