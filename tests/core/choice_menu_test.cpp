// The settings as values and their showing in widgets: what a widget shows after a rule ran on its
// value, and that an unchanged list leaves the widget alone (no flicker, no lost scroll position).

#include <gtest/gtest.h>

#include "core/choice_menu.h"
#include "core/command_builder.h"
#include "core/format_catalogue.h"
#include "core/format_selection.h"
#include "core/option_builders.h"
#include "core/startup_choices.h"
#include "fake_controls.h"

namespace {

using Items = std::vector<std::string>;

// Counts the changes a showing makes.
class CountingSelector : public fakes::FakeSelector {
public:
    void Clear() override
    {
        ++clears;
        FakeSelector::Clear();
    }
    void SetItemIndex(int index) override
    {
        ++selections;
        FakeSelector::SetItemIndex(index);
    }
    int clears = 0, selections = 0;
};

TEST(ChoiceMenu, SelectingOutsideTheListSelectsNothing)
{
    core::ChoiceMenu menu;
    menu.items = {"a", "b"};
    for (const auto& [wanted, index, text] : {std::tuple{1, 1, "b"}, {2, -1, ""}, {-1, -1, ""}, {0, 0, "a"}}) {
        menu.Select(wanted);
        EXPECT_EQ(menu.index, index) << wanted;
        EXPECT_EQ(menu.Text(), text) << wanted;
    }
}

TEST(ChoiceMenu, ShowingReplacesOnlyWhatDiffers)
{
    CountingSelector widget;
    widget.items = {"a", "b", "c"};
    widget.SetItemIndex(1);
    widget.selections = 0;

    core::ChoiceMenu menu = core::MenuOf(widget);
    EXPECT_EQ(menu.items, (Items{"a", "b", "c"}));
    EXPECT_EQ(menu.index, 1);
    core::ShowMenu(menu, widget);
    EXPECT_EQ(widget.clears + widget.selections, 0) << "an unchanged menu changes nothing";

    menu.Select(2);
    core::ShowMenu(menu, widget);
    EXPECT_EQ(widget.clears, 0);
    EXPECT_EQ(widget.Text(), "c");

    menu.items = {"x", "y"};
    menu.Select(0);
    menu.enabled = false;
    core::ShowMenu(menu, widget);
    EXPECT_EQ(widget.clears, 1);
    EXPECT_EQ(widget.items, (Items{"x", "y"}));
    EXPECT_EQ(widget.Text(), "x");
    EXPECT_FALSE(widget.Enabled());
}

// The console program keeps the settings as values only; applying a format there must leave the
// same choices as applying it to widgets.
TEST(ChoiceSheet, AFormatAppliedToValuesGivesWhatItGivesWidgets)
{
    core::ChoiceSheet sheet = core::StartingSheet("/out");

    fakes::FakeSelector format, videoCodec, videoSize, videoBitrate, frameRate, audioCodec, audioBitrate, channels,
        samplingRate, aspect, letterBox;
    fakes::FakeTrackBar volume;
    fakes::FakeTextField folder;
    fakes::FakeCheck overwrite;
    core::JobTable rows;
    int appliedFormat = -1;
    const int dropDownRows = 27;
    core::FillFixedLists(channels, aspect);
    core::StartWithLetterBox(letterBox);
    core::FillDefaultChoices({videoSize, format, videoBitrate, audioBitrate, samplingRate, frameRate, audioCodec});
    appliedFormat = format.ItemIndex();
    folder.SetText("/out");
    const core::FormatSelectionControls controls{
        format,
        channels,
        volume,
        aspect,
        {videoCodec, videoSize, videoBitrate, frameRate, audioCodec, audioBitrate, samplingRate},
        rows};
    core::ApplyOutputFormat(controls, appliedFormat, dropDownRows);

    // From one format to the next, so the kept selections of the one before count too.
    for (const core::FormatEntry& entry : core::FormatCatalogue) {
        format.Select(std::string(entry.name));
        sheet.outputFormat.Select(format.ItemIndex());
        core::ApplyOutputFormat(controls, appliedFormat, dropDownRows);
        core::ApplyOutputFormat(sheet);
        const core::ChoiceSheet fromWidgets =
            core::SheetOf({format, videoCodec, videoSize, videoBitrate, frameRate, audioCodec, audioBitrate, channels,
                           samplingRate, aspect, letterBox, folder, overwrite});
        using Sheet = core::ChoiceSheet;
        for (const auto& [name, member] : {std::pair{"format", &Sheet::outputFormat},
                                           {"video codec", &Sheet::videoCodec},
                                           {"video size", &Sheet::videoSize},
                                           {"video bitrate", &Sheet::videoBitrate},
                                           {"frame rate", &Sheet::videoFramerate},
                                           {"audio codec", &Sheet::audioCodec},
                                           {"audio bitrate", &Sheet::audioBitrate},
                                           {"channels", &Sheet::audioChannels},
                                           {"sampling rate", &Sheet::samplingRate},
                                           {"aspect ratio", &Sheet::aspectRatio},
                                           {"letterbox", &Sheet::letterBox}}) {
            EXPECT_EQ((sheet.*member).index, (fromWidgets.*member).index) << entry.name << ": " << name;
            EXPECT_EQ((sheet.*member).Text(), (fromWidgets.*member).Text()) << entry.name << ": " << name;
        }
        EXPECT_EQ(sheet.VolumeFactor(), core::VolumeAt(volume.Position()).volumeFactor) << entry.name;
        EXPECT_EQ(sheet.aspectRatio.enabled, aspect.Enabled()) << entry.name;
        EXPECT_EQ(sheet.videoCodec.Count(), videoCodec.Count()) << entry.name;
        EXPECT_EQ(fromWidgets.outputFolder, "/out");
    }
}

}  // namespace
