// The option texts cut out of selector item texts, the size option from the job row, and the
// volume track bar's steps.

#include <gtest/gtest.h>

#include "core/command_builder.h"
#include "core/option_builders.h"
#include "fake_controls.h"

namespace {

// A selector showing that text, as a job's choices take it.
core::Chosen Showing(const std::string& text)
{
    fakes::FakeSelector selector;
    if (!text.empty()) {
        selector.Add(text);
        selector.SetItemIndex(0);
    }
    return core::ChosenOf(selector);
}

core::Chosen AtIndex(int count, int index)
{
    fakes::FakeSelector selector;
    for (int i = 0; i < count; ++i) selector.Add("item " + std::to_string(i));
    selector.SetItemIndex(index);
    return core::ChosenOf(selector);
}

TEST(OptionBuilders, TextOptions)
{
    struct Case {
        std::string (*builder)(const core::Chosen&);
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {core::VideoCodecOption, "MPEG4", R"~( -vcodec "mpeg4" )~"},
        {core::VideoCodecOption, " H263p ", R"~( -vcodec "h263p" )~"},
        {core::VideoCodecOption, "", R"~( -vcodec "" )~"},
        {core::AudioCodecOption, "pcm_s16le", R"~( -acodec "pcm_s16le" )~"},
        {core::AudioCodecOption, "", R"~( -acodec "" )~"},
        {core::VideoBitrateOption, "1200 Kbps", R"~( -b "1200")~"},
        {core::VideoBitrateOption, "384  Kbps", R"~( -b "384 ")~"},
        {core::VideoBitrateOption, "fast", R"~( -b "")~"},
        {core::VideoBitrateOption, "Quality 20 (CRF)", R"~( -crf "20")~"},
        {core::VideoBitrateOption, " Quality 28 (CRF) ", R"~( -crf "28")~"},
        {core::VideoBitrateOption, "Quality 20", R"~( -b "")~"},  // not a quality item: no unit
        {core::VideoBitrateOption, "", ""},
        {core::AudioBitrateOption, "128 Kbps", R"~( -ab "128")~"},
        {core::AudioBitrateOption, "", ""},
        {core::FrameRateOption, "Auto", " "},
        {core::FrameRateOption, " Auto", " "},
        {core::FrameRateOption, "29.97 fps", R"~( -r "29.97" )~"},
        {core::FrameRateOption, "25 fps [PAL]", R"~( -r "25" )~"},
        {core::FrameRateOption, "23.976 fps [NTSC]", R"~( -r "23.976" )~"},
        {core::FrameRateOption, "29.97", ""},
        {core::FrameRateOption, "", ""},
        {core::SampleRateOption, "44100 Hz", R"~( -ar "44100")~"},
        {core::SampleRateOption, "8000  Hz", R"~( -ar "8000 ")~"},
        {core::SampleRateOption, "", R"~( -ar "")~"},
        {core::SampleRateOption, "Auto", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        EXPECT_EQ(c.builder(Showing(c.text)), c.expected);
    }
}

TEST(OptionBuilders, IndexOptions)
{
    EXPECT_EQ(core::ChannelsOption(AtIndex(2, 0)), R"~( -ac "2 (stereo)")~");
    EXPECT_EQ(core::ChannelsOption(AtIndex(2, 1)), R"~( -ac "1 (mono)")~");
    EXPECT_EQ(core::ChannelsOption(AtIndex(2, -1)), "");
    EXPECT_EQ(core::AspectOption(AtIndex(3, 0)), "");
    EXPECT_EQ(core::AspectOption(AtIndex(3, 1)), R"~( -aspect "4:3" )~");
    EXPECT_EQ(core::AspectOption(AtIndex(3, 2)), R"~( -aspect "16:9" )~");
    EXPECT_EQ(core::AspectOption(AtIndex(3, -1)), "");
}

TEST(OptionBuilders, VideoSizeFromTheRowAndTheSelector)
{
    struct Case {
        std::string row, selected, expected;
    };
    const Case cases[] = {
        {"320 x 240", "Original Video Size", " -s 320x240"},
        {"0 x 0", "Original Video Size", ""},
        {"352 x 0", "Original Video Size", ""},
        {"352 x 288", "176 x 144 (QCIF)", " -s 176x144"},
        {"352 x 288", "704 x 576 (4CIF)", " -s 704x576"},
        {"352 x 288", "720 x 480", " -s 720x480"},
        {"0 x 0", "640 x 480", " -s 640x480"},
        {"352 x 288", "", ""},
        {"Unknown", "640 x 480", " -s 176x144"},
        {"", "Original Video Size", " -s 176x144"},
        {"320X240", "Original Video Size", " -s 320x240"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row + " / " + c.selected);
        EXPECT_EQ(core::VideoSizeOption(c.row, Showing(c.selected)), c.expected);
    }
}

TEST(OptionBuilders, VolumeSteps)
{
    const std::pair<const char*, const char*> steps[] = {{"0%", "0"},    {"20%", "2"},   {"40%", "5"},   {"60%", "30"},
                                                         {"80%", "40"},  {"100%", "50"}, {"120%", "60"}, {"140%", "70"},
                                                         {"160%", "80"}, {"180%", "90"}, {"200%", "100"}};
    for (int position = 0; position <= 10; ++position) {
        const core::VolumeStep step = core::VolumeAt(position);
        EXPECT_EQ(step.caption, steps[position].first) << position;
        EXPECT_EQ(step.volumeFactor, steps[position].second) << position;
    }
    EXPECT_EQ(core::VolumeAt(11).volumeFactor, "50");
    EXPECT_EQ(core::VolumeAt(-1).caption, "100%");
}

}  // namespace
