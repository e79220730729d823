// The preview's still calls, what the encoder's still lines come to, and the words beside the picture.

#include <gtest/gtest.h>

#include "core/preview.h"
#include "fake_settings_window.h"

namespace {

using core::PreviewOutcome;
using core::StillPicture;
using fakes::FakeSettingsWindow;
using Kind = PreviewOutcome::Kind;

// The fake window below knows this folder as existing; the encoder calls must write there and
// nowhere else.
constexpr const char* PictureFolder = "/tmp/preview-1";
const std::string Picture = std::string(PictureFolder) + "/preview.png";

// The count must not be larger than the list, or the range would begin before it. The cast gives
// the iterator arithmetic a signed distance.
std::vector<std::string> Tail(const std::vector<std::string>& arguments, std::size_t count)
{
    return {arguments.end() - static_cast<std::ptrdiff_t>(count), arguments.end()};
}

// Puts the figures into their texts, so that whole lines can be compared as the user would read
// them.
std::vector<std::string> Filled(const std::vector<core::TextWithFigures>& words)
{
    std::vector<std::string> lines;
    lines.reserve(words.size());
    for (const core::TextWithFigures& line : words) lines.push_back(line.Filled());
    return lines;
}

}  // namespace

// A 640 x 360 source shown at 16:9 in 320 x 240 is 320 wide and 320 * 9 / 16 = 180 high. The 60
// lines left over make a border of 30 above and below. Both calls must carry this framing and
// differ in how they name the input.
TEST(PreviewCalls, EachInputModesConversionCallFramedTheSameWithTheStillAfterIt)
{
    FakeSettingsWindow window;
    window.ChooseFormat("AVI - DivX Video (*.avi)");
    window.comboVideoSize.Select("320 x 240");
    window.comboAspectRatio.SetItemIndex(2);
    window.AddRow("/home/user/Clips/trailer.rm", "640 x 360");
    // The user's output folder is missing and a file of the output's name is there: a preview
    // neither makes the folder nor numbers the name.
    window.folders = {PictureFolder};
    // The missing folder could be made if anyone asked, so an empty list of created folders at the
    // end means that nobody did.
    window.creatableFolders.insert(window.edit1.text);
    window.checkBoxOverWrite.checked = false;
    // With overwriting off, this file would push a conversion on to a numbered name. The preview
    // must still say trailer.avi, in its own folder.
    window.files.insert("/home/user/Video Files/trailer.avi");

    // Nor does it make the folders below it that a kept folder structure would.
    core::Job job = window.JobOf(0);
    job.keptFolder.path = "Clips/Season 1";
    const core::PreviewAttempts attempts = core::PreviewCalls(window.Builder(), job, PictureFolder, 12.5);
    // One call for each input mode, in the order they are tried. This must stop the test on a
    // mismatch, as the loop indexes prefixes by the number of calls.
    ASSERT_EQ(attempts.calls.size(), 2u);
    const std::vector<std::string> prefixes = {"DS:\\\\/home/user/Clips/trailer.rm", "/home/user/Clips/trailer.rm"};
    for (std::size_t i = 0; i < attempts.calls.size(); ++i) {
        const core::EncoderCall& call = attempts.calls[i];
        SCOPED_TRACE(call.text);
        EXPECT_EQ(call.arguments[4], prefixes[i]);
        // The still options must come after the output name, and the moment is written with three
        // decimals: 12.5 becomes 12.500.
        EXPECT_EQ(Tail(call.arguments, 5),
                  (std::vector<std::string>{"/tmp/preview-1/trailer.avi", "-ss", "12.500", "-still", Picture}));
        for (const char* framing : {R"~( -s 320x180 -padtop 30 -padbottom 30 )~", R"~( -aspect "16:9" )~"})
            EXPECT_NE(call.text.find(framing), std::string::npos) << framing;
        // The call's result is the picture and not the .avi, although the .avi name stands among
        // the arguments.
        EXPECT_EQ(call.outputPath, Picture);
    }
    EXPECT_TRUE(window.createdFolders.empty());
}

TEST(PreviewCalls, RefusedWithoutAFormatOrAnOutputName)
{
    FakeSettingsWindow window;
    window.AddRow("/home/user/Clips/trailer.rm", "320 x 240");
    core::Job job = window.JobOf(0);
    // A job without a recipe has no output format, so the refusal comes before a call is built.
    job.recipe = nullptr;
    const core::PreviewAttempts none = core::PreviewCalls(window.Builder(), job, PictureFolder, 0);
    EXPECT_TRUE(none.calls.empty());
    EXPECT_EQ(none.refusal.kind, Kind::NoFormat);

    // A picture folder gone before the call is built: the builder's reason, and no call.
    core::OutputFileSystem files;
    // The folder is missing and cannot be made either, which leaves the builder no place to write
    // to.
    files.folderExists = [](const std::string&) { return false; };
    files.createFolder = [](const std::string&) { return false; };
    const core::PreviewAttempts refused = core::PreviewCalls(window.Builder(files), window.JobOf(0), PictureFolder, 0);
    EXPECT_TRUE(refused.calls.empty());
    EXPECT_EQ(refused.refusal.kind, Kind::Unreadable);
    EXPECT_EQ(refused.refusal.reason, core::OutputFolderMessage);
}

// 00:01:40 is 100 s and gives 10; fractions count, so 5.57 s gives 0.557. An empty text, one that
// is no time and a length of zero give 0, the very start.
TEST(PreviewMoment, ATenthOfTheLengthTheJobListShows)
{
    const std::pair<const char*, double> cases[] = {{"00:01:40", 10}, {"00:00:05.57", 0.557}, {"01:00:00", 360},
                                                    {"", 0},          {"Unknown", 0},         {"00:00:00", 0}};
    for (const auto& [shown, seconds] : cases) EXPECT_DOUBLE_EQ(core::PreviewMoment(shown), seconds) << shown;
}

// The picture needs both a complete still line and a run that ended well. A line about a missing
// picture, in the input or in the output, has a kind of its own. Other errors become Unreadable,
// with the text after "error: " as the reason.
TEST(ReadPreviewOutput, ThePictureOrWhyThereIsNone)
{
    const std::string opened = "Input #0, rm";
    const std::string still = "Still: 640x480, picture 640x366, aspect 16:9, source 560x320";
    // The figures stand in the order of the still line: the output, the picture inside it, the
    // display aspect and the source.
    const StillPicture framed{640, 480, 640, 366, 16, 9, 560, 320};
    struct Case {
        std::vector<std::string> lines;
        bool endedWell;
        PreviewOutcome outcome;
    };
    const Case cases[] = {
        {{opened, "  Duration: 00:00:05.57", still}, true, {Kind::Picture, framed, ""}},
        {{opened, "error: the input has no picture"}, false, {Kind::SourceWithoutPicture, {}, ""}},
        {{opened, "error: the output has no picture"}, false, {Kind::FormatWithoutPicture, {}, ""}},
        {{"error: cannot open the input: Invalid data found when processing input"},
         false,
         {Kind::Unreadable, {}, "cannot open the input: Invalid data found when processing input"}},
        // A picture line is no picture when the run did not end well, nor when it says too little.
        {{opened, still}, false, {Kind::Unreadable, {}, "the encoder ended without a picture"}},
        {{opened, "Still: 640x480, picture 640x366"},
         true,
         {Kind::Unreadable, {}, "the encoder ended without a picture"}},
        {{}, false, {Kind::Unreadable, {}, "the encoder ended without a picture"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.empty() ? "no lines" : c.lines.back());
        EXPECT_EQ(core::ReadPreviewOutput(c.lines, c.endedWell), c.outcome);
    }
    // Only Unreadable is worth another input mode. The other kinds checked here are final answers:
    // there is a picture, or it is known why there can be none.
    EXPECT_TRUE(core::TryNextInputMode({Kind::Unreadable, {}, "damaged"}));
    for (const Kind kind : {Kind::Picture, Kind::SourceWithoutPicture, Kind::FormatWithoutPicture})
        EXPECT_FALSE(core::TryNextInputMode({kind, {}, ""}));
}

// A picture smaller than the output, such as 366 of 480 lines or 320 of 352 columns, counts as
// letterboxed. The "shown at" line appears when the display aspect differs from the output's own
// shape. 640 x 480 is 4:3, so 16:9 is told, while 427:320 is about 1.334 against 1.333 and is not.
TEST(PreviewWords, TheOutputSizeAndWhereItComesFrom)
{
    struct Case {
        PreviewOutcome outcome;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {{Kind::Picture, {640, 480, 640, 366, 4, 3, 560, 320}, ""}, {"640 x 480, letterboxed from 560 x 320"}},
        // Pixels a hair from square after scaling to even sizes: not worth a word.
        {{Kind::Picture, {640, 480, 640, 366, 427, 320, 560, 320}, ""}, {"640 x 480, letterboxed from 560 x 320"}},
        {{Kind::Picture, {640, 480, 640, 480, 16, 9, 640, 480}, ""},
         {"640 x 480, the source's own size", "shown at 16:9"}},
        {{Kind::Picture, {352, 240, 320, 240, 22, 15, 640, 480}, ""}, {"352 x 240, letterboxed from 640 x 480"}},
        {{Kind::Picture, {560, 320, 560, 320, 7, 4, 560, 320}, ""}, {"560 x 320, the source's own size"}},
        {{Kind::Picture, {320, 240, 320, 240, 16, 9, 640, 360}, ""},
         {"320 x 240, scaled from 640 x 360", "shown at 16:9"}},
        {{Kind::SourceWithoutPicture, {}, ""}, {"This file has no picture, only sound."}},
        {{Kind::FormatWithoutPicture, {}, ""}, {"The chosen format keeps no picture, only sound."}},
        {{Kind::NoFormat, {}, ""}, {"Choose an output format first."}},
        {{Kind::EncoderNotStarted, {}, ""}, {"The encoder did not start."}},
        {{Kind::Unreadable, {}, "cannot decode the input"},
         {"The encoder cannot take a picture of this file: cannot decode the input"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Filled(core::PreviewWords(c.outcome)), c.words);
}

// The height is kept and the width follows the aspect: 240 * 16 / 9 gives 427 after rounding. If
// the result is too large, both sides shrink together: 720 x 576 at 4:3 is 768 x 576, and a height
// limit of 288 halves it to 384 x 288. A picture that fits is not enlarged.
TEST(ShownPictureSize, TheDisplayAspectWithinTheBounds)
{
    using Size = std::pair<int, int>;
    EXPECT_EQ(core::ShownPictureSize({320, 240, 320, 240, 16, 9, 640, 360}, 800, 600), Size(427, 240));
    EXPECT_EQ(core::ShownPictureSize({640, 480, 640, 366, 4, 3, 560, 320}, 800, 600), Size(640, 480));
    EXPECT_EQ(core::ShownPictureSize({1920, 1080, 1920, 1080, 16, 9, 1920, 1080}, 960, 720), Size(960, 540));
    EXPECT_EQ(core::ShownPictureSize({720, 576, 720, 576, 4, 3, 720, 576}, 960, 288), Size(384, 288));
}
