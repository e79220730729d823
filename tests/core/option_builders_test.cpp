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
    // The fake selector lives only inside this function. What leaves it is the pair of index and
    // text, which is all the builders are given.
    fakes::FakeSelector selector;
    // An empty text adds no item and sets no index, so the result is that of an untouched
    // selector. The rows with "" rely on this to stand for a choice not made.
    if (!text.empty()) {
        selector.Add(text);
        selector.SetItemIndex(0);
    }
    return {selector.ItemIndex(), selector.Text()};
}

// The items read "item 0", "item 1" and so on, texts that name no real channel count or aspect
// ratio. An option that comes out right can therefore only come from the index. An index of -1
// stands for no selection.
core::Chosen AtIndex(int count, int index)
{
    fakes::FakeSelector selector;
    for (int i = 0; i < count; ++i) selector.Add("item " + std::to_string(i));
    selector.SetItemIndex(index);
    return {selector.ItemIndex(), selector.Text()};
}

// Each row runs its text through Showing, an ...Of function and an ...Option function, and the
// result is compared blank for blank. "384  Kbps" has two blanks before its unit; cutting off "
// Kbps" leaves "384 ", and that blank stays inside the quotes.
TEST(OptionBuilders, TextOptions)
{
    struct Case {
        // A plain function pointer, so the lambdas below must stay without captures to convert to
        // it.
        std::string (*builder)(const core::Chosen&);
        std::string text;
        std::string expected;
    };
    // Each setting's option from the item's text, through the value the job carries.
    constexpr auto VideoCodec = [](const core::Chosen& c) { return core::VideoCodecOption(core::VideoCodecOf(c)); };
    constexpr auto AudioCodec = [](const core::Chosen& c) { return core::AudioCodecOption(core::AudioCodecOf(c)); };
    // One builder yields two different options. A text with the (CRF) unit gives -crf, other texts
    // give -b, and no text at all gives no option. "fast" has no number to cut out, so it gives -b
    // with empty quotes.
    constexpr auto VideoBitrate = [](const core::Chosen& c) {
        return core::VideoBitrateOption(core::VideoBitrateOf(c));
    };
    constexpr auto AudioBitrate = [](const core::Chosen& c) {
        return core::AudioBitrateOption(core::AudioBitrateOf(c));
    };
    // "Auto" comes to a single blank rather than to nothing, while a number without the "fps"
    // unit, such as "29.97", gives an empty string.
    constexpr auto FrameRate = [](const core::Chosen& c) { return core::FrameRateOption(core::FrameRateOf(c)); };
    // The empty case differs from the bit rates: no text still gives -ar with empty quotes, and
    // only "Auto" leaves the option out.
    constexpr auto SampleRate = [](const core::Chosen& c) { return core::SampleRateOption(core::SampleRateOf(c)); };
    const Case cases[] = {
        {VideoCodec, "MPEG4", R"~( -vcodec "mpeg4" )~"},
        {VideoCodec, " H263p ", R"~( -vcodec "h263p" )~"},
        {VideoCodec, "", R"~( -vcodec "" )~"},
        {AudioCodec, "pcm_s16le", R"~( -acodec "pcm_s16le" )~"},
        {AudioCodec, "", R"~( -acodec "" )~"},
        {VideoBitrate, "1200 Kbps", R"~( -b "1200")~"},
        {VideoBitrate, "384  Kbps", R"~( -b "384 ")~"},
        {VideoBitrate, "fast", R"~( -b "")~"},
        {VideoBitrate, "Quality 20 (CRF)", R"~( -crf "20")~"},
        {VideoBitrate, " Quality 28 (CRF) ", R"~( -crf "28")~"},
        {VideoBitrate, "Quality 20", R"~( -b "")~"},  // not a quality item: no unit
        {VideoBitrate, "", ""},
        {AudioBitrate, "128 Kbps", R"~( -ab "128")~"},
        {AudioBitrate, "", ""},
        {FrameRate, "Auto", " "},
        {FrameRate, " Auto", " "},
        {FrameRate, "29.97 fps", R"~( -r "29.97" )~"},
        {FrameRate, "25 fps [PAL]", R"~( -r "25" )~"},
        {FrameRate, "23.976 fps [NTSC]", R"~( -r "23.976" )~"},
        {FrameRate, "29.97", ""},
        {FrameRate, "", ""},
        {SampleRate, "44100 Hz", R"~( -ar "44100")~"},
        {SampleRate, "8000  Hz", R"~( -ar "8000 ")~"},
        {SampleRate, "", R"~( -ar "")~"},
        {SampleRate, "Auto", ""},
    };
    for (const Case& c : cases) {
        // The quotes make leading and doubled blanks visible in a failure message.
        SCOPED_TRACE("'" + c.text + "'");
        EXPECT_EQ(c.builder(Showing(c.text)), c.expected);
    }
}

std::string Channels(const core::Chosen& c) { return core::ChannelsOption(core::ChannelsOf(c)); }
std::string Aspect(const core::Chosen& c) { return core::AspectOption(core::AspectOf(c)); }

// Index 0 means different things in the two lists: stereo for the channels, but no option for the
// aspect ratio, the same as no selection.
TEST(OptionBuilders, IndexOptions)
{
    EXPECT_EQ(Channels(AtIndex(2, 0)), R"~( -ac "2 (stereo)")~");
    EXPECT_EQ(Channels(AtIndex(2, 1)), R"~( -ac "1 (mono)")~");
    EXPECT_EQ(Channels(AtIndex(2, -1)), "");
    EXPECT_EQ(Aspect(AtIndex(3, 0)), "");
    EXPECT_EQ(Aspect(AtIndex(3, 1)), R"~( -aspect "4:3" )~");
    EXPECT_EQ(Aspect(AtIndex(3, 2)), R"~( -aspect "16:9" )~");
    EXPECT_EQ(Aspect(AtIndex(3, -1)), "");
}

// "Original Video Size" takes the size from the row, and a zero in either dimension then gives no
// option. A chosen size wins over a readable row, even over "0 x 0". A row that cannot be read as
// a size gives 176x144 whatever is selected.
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
        EXPECT_EQ(core::VideoSizeOption(core::VideoSizeOf(c.row, Showing(c.selected))), c.expected);
    }
}

// The caption is the position times 20 %, but the factor does not grow evenly: 0, 2, 5, 30 and
// from there 10 more a step, so that 100% is factor 50.
TEST(OptionBuilders, VolumeSteps)
{
    const std::pair<const char*, const char*> steps[] = {{"0%", "0"},    {"20%", "2"},   {"40%", "5"},   {"60%", "30"},
                                                         {"80%", "40"},  {"100%", "50"}, {"120%", "60"}, {"140%", "70"},
                                                         {"160%", "80"}, {"180%", "90"}, {"200%", "100"}};
    // The position is also the index into steps, so the table must keep one entry for each
    // position from 0 to 10.
    for (int position = 0; position <= 10; ++position) {
        const core::VolumeStep step = core::VolumeAt(position);
        EXPECT_EQ(step.caption, steps[position].first) << position;
        EXPECT_EQ(step.volumeFactor, steps[position].second) << position;
    }
    // Positions outside the bar, on either side, fall back to the step of 100%, position 5.
    EXPECT_EQ(core::VolumeAt(11).volumeFactor, "50");
    EXPECT_EQ(core::VolumeAt(-1).caption, "100%");
}

}  // namespace
