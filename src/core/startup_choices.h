#pragma once
// The selector contents the main window starts with, before the first format is applied. Each rule
// works on the settings as values; the forms over selectors show the same values in widgets.

#include <span>
#include <string_view>

#include "core/choice_menu.h"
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
void FillDefaultChoices(ChoiceSheet& sheet);
void FillDefaultChoices(const StartupSelectors& selectors);

// "None" and "LetterBox", nothing selected; the caller picks the selection.
void FillLetterBoxChoices(Selector& letterBox);

// The lists that never change with the format, as designed: "Stereo" and "Original " selected.
void FillFixedLists(ChoiceSheet& sheet);
void FillFixedLists(Selector& audioChannels, Selector& aspectRatio);

// The letterbox list as the program starts: "LetterBox" selected.
void StartWithLetterBox(ChoiceSheet& sheet);
void StartWithLetterBox(Selector& letterBox);

// Every setting as the main window has it once it is shown: the lists filled in the window's order,
// the first format applied, the volume in the middle and the output folder given.
ChoiceSheet StartingSheet(const std::string& outputFolder);

}  // namespace core
