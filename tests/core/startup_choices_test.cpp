/*
 * Checks what the selectors hold once they are filled with their default choices, and that the
 * lists of choices have no duplicates. The fill functions work on fake selectors, whose items,
 * count and selection are read back afterwards. The lists are then checked directly, with no
 * selector involved.
 */
#include "core/startup_choices.h"

#include <gtest/gtest.h>

#include <set>

#include "core/choice_lists.h"
#include "core/format_catalogue.h"
#include "fake_controls.h"

using fakes::FakeSelector;

TEST(FillDefaultChoices, StartsWithTheFirstFormatsListsAndSelections)
{
    FakeSelector videoSize, outputFormat, videoBitrate, audioBitrate, samplingRate, frameRate, audioCodec;
    // A leftover item, so the count of 4 expected below holds only if the fill replaces what a
    // selector held instead of adding to it.
    audioCodec.Add("stale");
    // All seven selectors have the same type, so the compiler accepts them in any order; a swapped
    // pair shows only in the counts and texts below.
    core::FillDefaultChoices(
        {videoSize, outputFormat, videoBitrate, audioBitrate, samplingRate, frameRate, audioCodec});

    EXPECT_EQ(outputFormat.Text(), "AVI - Audio Video Interleave (*.avi)");
    EXPECT_EQ(outputFormat.Count(), 31);

    struct Expect {
        const FakeSelector& selector;
        int count;
        std::string selected;
    };
    const Expect expected[] = {
        {videoSize, 23, "Original Video Size"}, {videoBitrate, 11, "1200 Kbps"}, {audioBitrate, 13, "128 Kbps"},
        {samplingRate, 8, "48000 Hz"},          {frameRate, 7, "Auto"},          {audioCodec, 4, "pcm_s16le"},
    };
    for (const Expect& e : expected) {
        EXPECT_EQ(e.selector.Count(), e.count);
        EXPECT_EQ(e.selector.Text(), e.selected);
    }
    EXPECT_EQ(samplingRate.items[0], "8000 Hz");  // the standard list, one blank
}

TEST(FillLetterBoxChoices, NoneThenLetterBoxWithNothingSelected)
{
    FakeSelector letterBox;
    letterBox.Add("old");
    // With an item selected beforehand, the -1 expected below has to come from the fill and cannot
    // be the state of a fresh selector.
    letterBox.SetItemIndex(0);
    core::FillLetterBoxChoices(letterBox);
    EXPECT_EQ(letterBox.items, (std::vector<std::string>{"None", "LetterBox"}));
    EXPECT_EQ(letterBox.ItemIndex(), -1);
}

TEST(ChoiceLists, NoListRepeatsAnItem)
{
    using namespace core::choices;
    // Copying into vectors lets lists of different lengths share one table. A list is checked only
    // if it has a row here.
    const std::vector<std::vector<Item>> lists = {
        {VideoSizesStandard.begin(), VideoSizesStandard.end()},
        {VideoSizesAvi.begin(), VideoSizesAvi.end()},
        {VideoSizesDvd.begin(), VideoSizesDvd.end()},
        {VideoSizesVcd.begin(), VideoSizesVcd.end()},
        {VideoSizesAvc.begin(), VideoSizesAvc.end()},
        {VideoBitratesStandard.begin(), VideoBitratesStandard.end()},
        {VideoBitratesAvc.begin(), VideoBitratesAvc.end()},
        {VideoBitratesRm.begin(), VideoBitratesRm.end()},
        {VideoBitratesAsf.begin(), VideoBitratesAsf.end()},
        {FrameRatesStandard.begin(), FrameRatesStandard.end()},
        {FrameRatesDisc.begin(), FrameRatesDisc.end()},
        {FrameRatesAsf.begin(), FrameRatesAsf.end()},
        {AudioBitratesStandard.begin(), AudioBitratesStandard.end()},
        {SamplingRatesStandard.begin(), SamplingRatesStandard.end()},
        {SamplingRatesAlternate.begin(), SamplingRatesAlternate.end()},
        {SamplingRatesDvd.begin(), SamplingRatesDvd.end()},
    };
    for (const auto& list : lists) {
        // A set keeps one of several equal items, so a repeat makes it smaller: three items with
        // two alike give 2 against 3. An empty list passes.
        const std::set<Item> unique(list.begin(), list.end());
        EXPECT_EQ(unique.size(), list.size()) << "list starting with '" << list.front() << "'";
    }
}
