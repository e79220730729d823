#pragma once
// The selector contents the main window starts with, before the first format is applied.

#include <span>
#include <string_view>

#include "core/controls.h"

namespace core {

struct StartupSelectors {
    Selector& videoSize;
    Selector& outputFormat;
    Selector& videoBitrate;
    Selector& audioBitrate;
    Selector& samplingRate;
    Selector& frameRate;
    Selector& audioCodec;
};

// Replaces the items of the selector and selects one of them.
void FillSelector(Selector& selector, std::span<const std::string_view> items, int selectedIndex);

// Gives every listed selector the choices of the first output format, and fills the format list.
void FillDefaultChoices(const StartupSelectors& selectors);

// "None" and "LetterBox", nothing selected; the caller picks the selection.
void FillLetterBoxChoices(Selector& letterBox);

// The lists that never change with the format, as designed: "Stereo" and "Original " selected.
void FillFixedLists(Selector& audioChannels, Selector& aspectRatio);

// The letterbox list as the program starts: "LetterBox" selected.
void StartWithLetterBox(Selector& letterBox);

}  // namespace core
