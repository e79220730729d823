// The job list's texts for the component's figures, and the component's duration form.
#include <gtest/gtest.h>

#include "core/text_rules.h"
#include "intake/row_texts.h"
#include "intake/video_info.h"

// Halves go to the even neighbour, so 12.5 gives 12 while 13.5 gives 14. Rounding halves up would
// turn 12.5 into 13, and cutting the fraction off would turn 29.97 into 29, so the table tells
// these rules apart.
TEST(RowTexts, FrameRatesRoundHalvesToTheEvenNeighbour)
{
    const std::vector<std::pair<double, std::string>> cases = {{29.97, "30"}, {23.976, "24"}, {12.5, "12"},
                                                               {13.5, "14"},  {25.0, "25"},   {0.4, "0"},
                                                               {0.0, "0"},    {119.88, "120"}};
    for (const auto& [rate, text] : cases) EXPECT_EQ(intake::RoundedFrameRateText(rate), text) << rate;
}

TEST(RowTexts, ShortDurationsGainTheirHours)
{
    // Two-part text gains "00:" in front, three-part text passes unchanged, and empty text stays
    // empty.
    EXPECT_EQ(intake::HourFormDuration("03:10"), "00:03:10");
    EXPECT_EQ(intake::HourFormDuration("01:02:03"), "01:02:03");
    EXPECT_EQ(intake::HourFormDuration(""), "");
    EXPECT_EQ(intake::ComponentDurationText(0), "00:00");
    EXPECT_EQ(intake::ComponentDurationText(190), "03:10");
    // 3599 s is 59 * 60 + 59, the last value without an hours part. 3723 s is 3600 + 2 * 60 + 3.
    EXPECT_EQ(intake::ComponentDurationText(3599), "59:59");
    EXPECT_EQ(intake::ComponentDurationText(3723), "01:02:03");
}

TEST(RowTexts, ExtensionsAndFileNames)
{
    EXPECT_EQ(core::LowerCaseExtension("/cd/Track01.CDA"), ".cda");
    // The dot belongs to the folder "v.d", so it must not count as the start of an extension.
    EXPECT_EQ(core::LowerCaseExtension("/v.d/clip"), "");
    EXPECT_EQ(core::LowerCaseExtension("/v/clip.RmVb"), ".rmvb");
    EXPECT_EQ(intake::FileNameOf("/v/sub/clip.rm"), "clip.rm");
    EXPECT_EQ(intake::FileNameOf("clip.rm"), "clip.rm");
    EXPECT_EQ(intake::VideoSizeText(0, 0), "0 x 0");
}
