#pragma once
// The output formats the user can choose, in the order of the output format list.

#include <array>
#include <string>
#include <string_view>

#include "core/choice_menu.h"
#include "core/controls.h"

namespace core {

struct FormatEntry {
    std::string_view name;  // the item text of the output format list, exact
    std::string_view key;  // the "Output" column text; lower-cased, the file extension (2 to 4 characters)
    bool allowsAspectRatio;
    // The short names people type for the format, blank-separated, the one to suggest first
    // ("mp4" for the AVC entry, the usual choice among the MP4 formats; "vcd"; "mkv-hevc"). Lower
    // case; a typed form matches whatever punctuation or blanks it puts between letters and digits
    // ("h.264" is "h264", "MKV HEVC" is "mkv-hevc"). A form that two entries list ("h264") names
    // neither alone.
    std::string_view shortForms;
};

inline constexpr int VideoFormatCount = 14;
// The formats of the original list; the formats of today follow them behind a second separator,
// so the item indices that settings files store keep naming what they named.
inline constexpr int ClassicFormatCount = 22;
inline constexpr int FormatCount = 29;

// The list item between the sections of the list; it matches no entry. Both separators are this
// text, so selecting either is undone the same way.
inline constexpr std::string_view FormatSeparator =
    "              -----------------------------------------------------";

// Catalogue indices before which the list shows a separator, in list order.
inline constexpr std::array<int, 2> SeparatorsBefore = {VideoFormatCount, ClassicFormatCount};

extern const std::array<FormatEntry, FormatCount> FormatCatalogue;

// The item index of the catalogue entry at entryIndex in the filled output format list.
int ListItemOfEntry(int entryIndex);

// The index of the catalogue entry at that item of the filled output format list; -1 for a
// separator or an item the list does not have.
int EntryOfListItem(int item);

// The entry whose name equals the text exactly (case and blanks count), or nullptr.
const FormatEntry* FindFormatEntry(std::string_view itemText);

// Clears the list, adds the video formats, the separator, the audio formats, the second separator
// and the formats of today, and selects the first item; a selector also shows every item when
// dropped down.
void FillOutputFormatList(ChoiceMenu& outputFormat);
void FillOutputFormatList(Selector& outputFormat);
void ShowEveryFormat(Selector& outputFormat);

// Sets key to the key of the selected format; leaves it as passed when nothing matches.
void SelectedFormatKey(const Selector& outputFormat, std::string& key);

// True unless a format whose name equals the text forbids the aspect ratio selector.
bool FormatAllowsAspectRatio(std::string_view formatName);
bool FormatAllowsAspectRatio(const Selector& outputFormat);

}  // namespace core
