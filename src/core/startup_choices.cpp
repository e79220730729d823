/*
 * Fills the main window's lists and makes their opening selections. A rule with two forms is
 * written once, over a ChoiceSheet of plain values; its selector form hands OnSelectors the
 * widgets paired with sheet members, and that same rule to run. StartingSheet chains the sheet
 * rules with no widgets at all, and there the order matters: the format list needs its selection
 * before that format can be applied.
 */
#include "core/startup_choices.h"

#include <string>

#include "core/choice_lists.h"
#include "core/format_catalogue.h"
#include "core/format_selection.h"

namespace core {

void FillSelector(Selector& selector, std::span<const std::string_view> items, int selectedIndex)
{
    ChoiceMenu menu;
    menu.Fill(items, selectedIndex);
    // Copied so that the menu shown carries the selector's present enabled state, not the one a
    // fresh ChoiceMenu starts with.
    menu.enabled = selector.Enabled();
    ShowMenu(menu, selector);
}

void FillDefaultChoices(ChoiceSheet& sheet)
{
    // The lists and selections of "AVI - Audio Video Interleave (*.avi)", the first format, so the
    // window looks the same before and after that format is applied.
    sheet.videoSize.Fill(choices::VideoSizesStandard, 0);
    FillOutputFormatList(sheet.outputFormat);
    // Selections count from 0, so 8 picks the ninth bitrate; whoever reorders or shortens one of
    // these lists has to check its number here.
    sheet.videoBitrate.Fill(choices::VideoBitratesStandard, 8);
    sheet.audioBitrate.Fill(choices::AudioBitratesStandard, 7);
    sheet.samplingRate.Fill(choices::SamplingRatesStandard, 5);
    sheet.videoFramerate.Fill(choices::FrameRatesStandard, 0);
    sheet.audioCodec.Fill(choices::AudioCodecsAvi, 0);
}

void FillDefaultChoices(const StartupSelectors& s)
{
    OnSelectors({{&ChoiceSheet::videoSize, s.videoSize},
                 {&ChoiceSheet::outputFormat, s.outputFormat},
                 {&ChoiceSheet::videoBitrate, s.videoBitrate},
                 {&ChoiceSheet::audioBitrate, s.audioBitrate},
                 {&ChoiceSheet::samplingRate, s.samplingRate},
                 {&ChoiceSheet::videoFramerate, s.frameRate},
                 {&ChoiceSheet::audioCodec, s.audioCodec}},
                [](ChoiceSheet& sheet) { FillDefaultChoices(sheet); });
    ShowEveryFormat(s.outputFormat);
}

void FillLetterBoxChoices(Selector& letterBox) { FillSelector(letterBox, choices::LetterBoxModes, -1); }

void FillFixedLists(ChoiceSheet& sheet)
{
    sheet.audioChannels.Fill(choices::AudioChannels, 0);
    sheet.aspectRatio.Fill(choices::AspectRatios, 0);
}

void FillFixedLists(Selector& audioChannels, Selector& aspectRatio)
{
    OnSelectors({{&ChoiceSheet::audioChannels, audioChannels}, {&ChoiceSheet::aspectRatio, aspectRatio}},
                [](ChoiceSheet& sheet) { FillFixedLists(sheet); });
}

void StartWithLetterBox(ChoiceSheet& sheet) { sheet.letterBox.Fill(choices::LetterBoxModes, 1); }

void StartWithLetterBox(Selector& letterBox)
{
    OnSelectors({{&ChoiceSheet::letterBox, letterBox}}, [](ChoiceSheet& sheet) { StartWithLetterBox(sheet); });
}

ChoiceSheet StartingSheet(const std::string& outputFolder)
{
    // The order of the main window's creation and first showing.
    ChoiceSheet sheet;
    FillFixedLists(sheet);
    sheet.outputFolder = outputFolder;
    StartWithLetterBox(sheet);
    FillDefaultChoices(sheet);
    // Takes the index FillDefaultChoices has just selected, so the sheet already names that format
    // as applied when ApplyOutputFormat runs.
    sheet.appliedFormat = sheet.outputFormat.index;
    ApplyOutputFormat(sheet);
    // Comes last so that the first ratio is selected whatever applying the format did to this
    // list.
    sheet.aspectRatio.Select(0);
    return sheet;
}

}  // namespace core
