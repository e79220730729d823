// The encoder calls of whole builds: the worked examples, one hand-written line per format, the
// argument list beside the text, the output folder and the output names.

#include <gtest/gtest.h>

#include "fake_settings_window.h"

namespace {

using fakes::FakeSettingsWindow;

// Drives the encoder command builder through a fake settings window and compares what comes out
// with hand-written results. A test chooses a format, adjusts selectors, adds a row and builds;
// the build returns the command text with its argument list and leaves the output path in the
// window's state. Text and arguments are checked separately because they differ: the text quotes
// values and keeps double blanks, while the list holds each value bare and whole. Later tests
// cover odd input, missing folders and taken names, including what a failed build leaves behind.
constexpr const char* Source = "/home/user/Clips/trailer.rm";
// Prefix and Input of a first run of a RealMedia source (DirectShow input mode).
const std::string Head = R"~("/opt/reelvane/vtrans" -@ -y  -i "DS:\\/home/user/Clips/trailer.rm")~";
// The leading blank belongs to the output piece, so a recipe that itself ends in a blank gives two
// in a row: "-vn " followed by Out("ogg") reads -vn, two blanks, then the quoted path. The folder
// has to match the one the fake window starts with.
std::string Out(const std::string& extension) { return R"~( "/home/user/Video Files/trailer.)~" + extension + "\""; }

// Each line written from the format's recipe with its default choices, after the window has
// started (so the kept selections are those the first format leaves), for a 320 x 240 row with the
// letterbox on.
struct Golden {
    // Has to match the item in the format list letter for letter, as it is handed to ChooseFormat.
    const char* format;
    // The whole text is compared, so double blanks and blanks inside quotes, as in "384 ", count.
    std::string line;
};

const Golden GoldenLines[] = {
    {"AVI - Audio Video Interleave (*.avi)",
     Head + R"~( -vcodec "mpeg4"  -b "1200"  -acodec "pcm_s16le"  -ab "128" -ar "48000" -ac "2 (stereo)" -s 320x240)~" +
         Out("avi")},
    {"AVI - DivX Video (*.avi)",
     Head + R"~( -vcodec "mpeg4"  -b "1200"  -acodec "mp3"  -ab "128" -ar "48000" -ac "2 (stereo)" -s 320x240)~" +
         Out("avi")},
    {"AVI - XviD Video (*.avi)",
     Head + R"~( -vcodec xvid  -b "1200"  -acodec "mp3"  -ab "128" -ar "48000" -ac "2 (stereo)" -s 320x240)~" +
         Out("avi")},
    {"DVD (*.vob)",
     Head +
         R"~( -vcodec "mpeg2video" -b "6000" -maxrate "9000" -minrate "0" -bufsize "224"  -r "29.97"  -acodec "ac3"  -ab "224" -ar "48000" -ac "2 (stereo)" -g "18" -s 640x480 -padleft 42 -padright 42)~" +
         Out("vob")},
    {"DVD MPEG-2 Format (*.vob)",
     Head +
         R"~( -vcodec "mpeg2video" -b "6000" -maxrate "9000" -minrate "0" -bufsize "224"  -r "29.97"  -acodec "ac3"  -ab "224" -ar "48000" -ac "2 (stereo)" -g "18" -s 724x544 -padtop 16 -padbottom 16)~" +
         Out("vob")},
    {"MOV - QuickTime Video (*.mov)",
     Head +
         R"~( -vcodec "mpeg4_qt" -b "1200"  -acodec "mpeg4aac_qt" -ab "128" -ar "48000" -ac "2 (stereo)" -s 320x240 -f qt)~" +
         Out("mov")},
    {"MP4 - MPEG4 Video (*.mp4)",
     Head + R"~( -vcodec "mpeg4"  -b "1200"  -acodec "mpeg4aac" -ab "128" -ar "44100" -ac "2 (stereo)" -s 320x240)~" +
         Out("mp4")},
    {"MP4 - MPEG4 AVC Video (*.mp4)",
     Head +
         R"~( -bitexact -vcodec "h264" -b "1200" -maxrate "1500" -bufsize "1280" -r "29.97" -acodec "mpeg4aac" -ab "64" -ar "44100" -ac "2 (stereo)" -g "250"  -qscale "25"  -coder "1" -s 276x208 -padleft 46 -padright 46)~" +
         Out("mp4")},
    {"MPEG-1 Movie (*.mpg)",
     Head +
         R"~( -vcodec "mpeg1video" -b "1600" -r "25" -acodec "mp2"  -ab "128" -ar "48000" -ac "2 (stereo)" -s 320x240)~" +
         Out("mpg")},
    {"MPEG-2 Movie (*.mpg)",
     Head +
         R"~( -vcodec "mpeg2video" -b "1600" -r "25" -acodec "mp2"  -ab "128" -ar "48000" -ac "2 (stereo)" -s 320x240)~" +
         Out("mpg")},
    {"RM - Real Video (*.rm)",
     Head + R"~( -vcodec "rv10"  -b "384 "  -acodec "ac3"  -ab "128" -ar "44100" -ac "2 (stereo)" -s 320x240)~" +
         Out("rm")},
    {"Super Video CD (*.mpg)",
     Head +
         R"~( -vcodec "mpeg2video" -b "2040" -maxrate "2516" -minrate "0" -bufsize "224"  -r "29.97"  -acodec "mp2"  -ab "224" -ar "44100" -ac "2 (stereo)" -g "18" -s 480x360 -padtop 60 -padbottom 60 -f svcd )~" +
         Out("mpg")},
    {"Video CD (*.mpg)",
     Head +
         R"~( -vcodec "mpeg1video" -b "1150" -maxrate "1150" -minrate "1150" -bufsize "40"  -r "29.97"  -acodec "mp2" -ab "224" -ar "44100" -ac "2 (stereo)" -s 320x240 -padleft 16 -padright 16 -f vcd )~" +
         Out("mpg")},
    {"WMV - Windows Media Video (*.wmv)",
     Head +
         R"~( -id3v2  -vcodec "wmv3x"  -b "1200"  -acodec "wma7x"  -ab "128" -ar "48000" -ac "2 (stereo)" -s 320x240 -f xwmv )~" +
         Out("wmv")},
    {"AAC - Advance Audio Coding (*.aac)",
     Head + R"~( -acodec "aac" -ab "128" -ar "48000" -ac "2 (stereo)" -vn )~" + Out("aac")},
    {"ASF - Advance Streaming Format (*.asf)",
     Head + R"~( -vcodec "msmpeg4" -b "1200"  -acodec "mp3" -ab "128" -ar "48000" -ac "2 (stereo)" -s 320x240)~" +
         Out("asf")},
    {"M4A - Mpeg4 Audio File (*.m4a)",
     Head + R"~( -acodec "mpeg4aac" -ab "128" -ar "54000" -ac "2 (stereo)" -vn )~" + Out("m4a")},
    {"MP3 - Mpeg Layer3 Audio (*.mp3)",
     Head + R"~( -id3v1 -id3v2 -acodec "mp3" -ab "192" -ar "48000" -ac "2 (stereo)")~" + Out("mp3")},
    {"OGG - Ogg Vorbis Audio (*.ogg)",
     Head + R"~( -acodec "vorbis" -ab "160" -ar "48000" -ac "2 (stereo)" -vn )~" + Out("ogg")},
    {"RA - Real Audio (*.ra)",
     Head + R"~( -acodec "ac3" -ab "128" -ar "48000" -ac "2 (stereo)" -s 400x300)~" + Out("ra")},
    {"WAV - Waveform Audio (*.wav)",
     Head + R"~( -acodec "pcm_s16le"  -ab "128" -ar "44100" -ac "2 (stereo)" -vn -s 400x300)~" + Out("wav")},
    {"WMA - Windows Media Audio (*.wma)",
     Head + R"~( -id3v2 -acodec "wma7x" -ab "128" -ar "48000" -ac "2 (stereo)" -vn -f xwmv)~" + Out("wma")},
    {"MKV - Matroska H.264 Video (*.mkv)",
     Head +
         R"~( -vcodec "h264"  -crf "20" -preset "medium"  -acodec "aac"  -ab "128" -ar "44100" -ac "2 (stereo)" -s 320x240)~" +
         Out("mkv")},
    {"MKV - Matroska HEVC Video (*.mkv)",
     Head +
         R"~( -vcodec "hevc"  -crf "22" -preset "faster"  -acodec "opus"  -ab "96" -ar "48000" -ac "2 (stereo)" -s 320x240)~" +
         Out("mkv")},
    {"MP4 - MPEG4 HEVC Video (*.mp4)",
     Head +
         R"~( -vcodec "hevc"  -crf "22" -preset "faster"  -acodec "aac"  -ab "128" -ar "44100" -ac "2 (stereo)" -s 320x240)~" +
         Out("mp4")},
    {"WEBM - WebM VP9 Video (*.webm)",
     Head +
         R"~( -vcodec "vp9"  -crf "28" -deadline "realtime" -cpu-used "6"  -acodec "opus"  -ab "96" -ar "48000" -ac "2 (stereo)" -s 320x240)~" +
         Out("webm")},
    {"WEBM - WebM AV1 Video (*.webm)",
     Head +
         R"~( -vcodec "av1"  -crf "28" -preset "10"  -acodec "opus"  -ab "96" -ar "48000" -ac "2 (stereo)" -s 320x240)~" +
         Out("webm")},
    {"OPUS - Opus Audio (*.opus)",
     Head + R"~( -acodec "opus"  -ab "128" -ar "48000" -ac "2 (stereo)" -vn )~" + Out("opus")},
    {"FLAC - Free Lossless Audio Codec (*.flac)",
     Head + R"~( -acodec "flac"  -ar "44100" -ac "2 (stereo)" -vn )~" + Out("flac")},
};

TEST(CommandBuilder, EveryFormatGivesItsHandWrittenLine)
{
    ASSERT_EQ(std::size(GoldenLines), static_cast<size_t>(core::FormatCount));
    for (const Golden& golden : GoldenLines) {
        SCOPED_TRACE(golden.format);
        FakeSettingsWindow window;
        window.ChooseFormat(golden.format);
        window.AddRow(Source, "320 x 240");
        const core::EncoderCall call = window.Build(0, core::InputMode::Tolerant);
        EXPECT_EQ(call.text, golden.line);
        EXPECT_EQ(call.outputPath,
                  "/home/user/Video Files/trailer." + core::LowerAZ(window.rows.SubItem(0, core::OutputColumn)));
    }
}

// Shows how the list relates to the text: quotes are gone, double blanks leave no empty arguments,
// and values with a blank inside, such as "2 (stereo)" and the output path, stay in one piece.
TEST(CommandBuilder, ArgumentsAreTheTextCutApartWithEachPathWhole)
{
    FakeSettingsWindow window;
    window.ChooseFormat("Video CD (*.mpg)");
    window.AddRow(Source, "320 x 240");
    const core::EncoderCall call = window.Build(0, core::InputMode::Tolerant);
    // Laid out by hand, to be read as a table.
    // clang-format off
    const std::vector<std::string> expected = {
        "/opt/reelvane/vtrans", "-@", "-y", "-i", R"~(DS:\\/home/user/Clips/trailer.rm)~", "-vcodec", "mpeg1video",
        "-b", "1150", "-maxrate", "1150", "-minrate", "1150", "-bufsize", "40", "-r", "29.97", "-acodec", "mp2",
        "-ab", "224", "-ar", "44100", "-ac", "2 (stereo)", "-s", "320x240", "-padleft", "16", "-padright", "16",
        "-f", "vcd", "/home/user/Video Files/trailer.mpg"};
    // clang-format on
    EXPECT_EQ(call.arguments, expected);
}

TEST(CommandBuilder, HostilePathsStayOneArgumentEachAndTheTextKeepsThemAsGiven)
{
    // A name that would close the quotes, start options and break the line if the text were split.
    const std::string hostileFolder = "/tmp/-an \"x\" -vn\n";
    const std::string hostileSource = "/media/\xc3\xa9t\xc3\xa9/-y \" -f wav \"clip\n2.rm";
    FakeSettingsWindow window;
    window.edit1.text = hostileFolder;
    window.folders.insert(core::Trim(hostileFolder));
    window.ChooseFormat("MP3 - Mpeg Layer3 Audio (*.mp3)");
    window.AddRow(hostileSource, "320 x 240");
    const core::EncoderCall call = window.Build(0, core::InputMode::Direct);

    const std::string output = hostileFolder + "/-y \" -f wav \"clip\n2.mp3";
    // Laid out by hand, to be read as a table.
    // clang-format off
    const std::vector<std::string> expected = {"/opt/reelvane/vtrans", "-@", "-y", "-i", hostileSource, "-id3v1",
                                               "-id3v2", "-acodec", "mp3", "-ab", "192", "-ar", "48000", "-ac",
                                               "2 (stereo)", output};
    // clang-format on
    EXPECT_EQ(call.arguments, expected);
    EXPECT_EQ(call.text,
              "\"/opt/reelvane/vtrans\" -@ -y  -i \"" + hostileSource +
                  "\" -id3v1 -id3v2 -acodec \"mp3\" -ab \"192\" -ar \"48000\" -ac \"2 (stereo)\" \"" + output + "\"");
}

TEST(CommandBuilder, AnOutputPathStartingWithADashCannotReadAsAnOption)
{
    FakeSettingsWindow window;
    window.edit1.text = "-vn";
    window.folders.insert("-vn");
    window.ChooseFormat("WAV - Waveform Audio (*.wav)");
    window.AddRow("/in/a.rm", "320 x 240");
    const core::EncoderCall call = window.Build(0);
    EXPECT_EQ(call.arguments.back(), "./-vn/a.wav");
    EXPECT_EQ(call.outputPath, "-vn/a.wav");
}

TEST(CommandBuilder, InputModesAndTheEncoderName)
{
    struct Case {
        core::InputMode mode;
        std::string head;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {core::InputMode::Direct,
         R"~("/opt/reelvane/vtrans" -@ -y  -i "/in/clip.mov")~",
         {"/opt/reelvane/vtrans", "-@", "-y", "-i", "/in/clip.mov"}},
        {core::InputMode::QuickTime,
         R"~("/opt/reelvane/vtrans" -@ -y  -f qt -i "/in/clip.mov")~",
         {"/opt/reelvane/vtrans", "-@", "-y", "-f", "qt", "-i", "/in/clip.mov"}},
        {core::InputMode::Tolerant,
         R"~("/opt/reelvane/vtrans" -@ -y  -i "DS:\\/in/clip.mov")~",
         {"/opt/reelvane/vtrans", "-@", "-y", "-i", R"~(DS:\\/in/clip.mov)~"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        FakeSettingsWindow window;
        window.ChooseFormat("WAV - Waveform Audio (*.wav)");
        window.AddRow("/in/clip.mov", "320 x 240");
        const core::EncoderCall call = window.Build(0, c.mode);
        EXPECT_EQ(call.text.substr(0, c.head.size()), c.head);
        EXPECT_EQ(std::vector<std::string>(call.arguments.begin(),
                                           call.arguments.begin() + static_cast<std::ptrdiff_t>(c.arguments.size())),
                  c.arguments);
    }
    FakeSettingsWindow window;
    window.state.encoderName = "vtrans-test-42";
    window.AddRow("/in/a.rm", "320 x 240");
    EXPECT_EQ(window.Build(0).arguments.front(), "/opt/reelvane/vtrans-test-42");
}

TEST(CommandBuilder, AThreadBudgetRidesBeforeTheInputInTextAndArguments)
{
    FakeSettingsWindow window;
    window.ChooseFormat("WAV - Waveform Audio (*.wav)");
    window.AddRow("/in/clip.mov", "320 x 240");
    core::Job job = window.JobOf(0);
    job.threadBudget = 3;
    const core::EncoderCall call = window.Builder().Build(core::InputMode::QuickTime, job);
    EXPECT_TRUE(call.text.starts_with(R"~("/opt/reelvane/vtrans" -@ -y -threads 3  -f qt -i "/in/clip.mov")~"))
        << call.text;
    const std::vector<std::string> head = {"/opt/reelvane/vtrans", "-@", "-y", "-threads", "3", "-f", "qt", "-i"};
    EXPECT_EQ(std::vector<std::string>(call.arguments.begin(), call.arguments.begin() + 8), head);
}

TEST(CommandBuilder, VolumeAndTheNoAudioSwitch)
{
    struct Case {
        const char* format;
        int position;
        const char* channels;  // the AudioChannels piece as it appears in the line
    };
    const Case cases[] = {
        {"AVI - Audio Video Interleave (*.avi)", 0, R"~( -ac "2 (stereo)" -an  -s 320x240)~"},
        {"MP3 - Mpeg Layer3 Audio (*.mp3)", 0, R"~( -ac "2 (stereo)" ")~"},
        {"AVI - Audio Video Interleave (*.avi)", 8, R"~( -ac "2 (stereo)" -vol_factor "80" -s)~"},
        {"AVI - Audio Video Interleave (*.avi)", 1, R"~( -ac "2 (stereo)" -vol_factor "2" -s)~"},
        // Not audio-only: the switch applies.
        {"ASF - Advance Streaming Format (*.asf)", 0, R"~( -ac "2 (stereo)" -an  -s)~"},
        {"WAV - Waveform Audio (*.wav)", 10, R"~( -ac "2 (stereo)" -vol_factor "100" -vn)~"},
        // The formats of today: Opus and FLAC are audio-only, the WebM video formats are not.
        {"OPUS - Opus Audio (*.opus)", 0, R"~( -ac "2 (stereo)" -vn  ")~"},
        {"FLAC - Free Lossless Audio Codec (*.flac)", 0, R"~( -ac "2 (stereo)" -vn  ")~"},
        {"WEBM - WebM VP9 Video (*.webm)", 0, R"~( -ac "2 (stereo)" -an  -s 320x240)~"},
        {"MKV - Matroska HEVC Video (*.mkv)", 3, R"~( -ac "2 (stereo)" -vol_factor "30" -s)~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " at " + std::to_string(c.position));
        FakeSettingsWindow window;
        window.ChooseFormat(c.format);
        window.trackBar1.SetPosition(c.position);
        window.AddRow(Source, "320 x 240");
        const std::string line = window.Build(0).text;
        EXPECT_NE(line.find(c.channels), std::string::npos) << line;
    }
}

TEST(CommandBuilder, LetterboxOnlyForPicturesAndOnlyWhenChosen)
{
    FakeSettingsWindow window;
    window.ChooseFormat("AVI - DivX Video (*.avi)");
    window.comboVideoSize.Select("320 x 240");
    window.AddRow(Source, "640 x 360");
    // A 640 x 360 row fitted to a width of 320 is 320 * 360 / 640 = 180 high. The 60 lines missing
    // from 240 become 30 above and 30 below.
    EXPECT_NE(window.Build(0).text.find(R"~( -s 320x180 -padtop 30 -padbottom 30 ")~"), std::string::npos);
    // Item 0 turns the letterbox off, and the picture then takes the full chosen size without
    // padding. The same window is built again, which shows that the choices are read anew at each
    // build.
    window.comboLetterBox.SetItemIndex(0);
    EXPECT_NE(window.Build(0).text.find(R"~( -s 320x240 ")~"), std::string::npos);
}

TEST(CommandBuilder, UnusualRowsAndSelectorsNeverFail)
{
    struct Case {
        const char* rowSize;
        const char* sizeItem;  // nullptr: the selector is emptied
        const char* expectedSize;
    };
    const Case cases[] = {
        {"Unknown", "640 x 480", R"~( -s 176x144 ")~"},
        {"", "Original Video Size", R"~( -s 176x144 ")~"},
        {"0 x 0", "Original Video Size", R"~( -ac "2 (stereo)" ")~"},
        {"0 x 0", "640 x 480", R"~( -s 640x480 ")~"},
        {"320 x 240", nullptr, R"~( -ac "2 (stereo)" ")~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rowSize) + " / " + (c.sizeItem ? c.sizeItem : "empty"));
        FakeSettingsWindow window;
        window.ChooseFormat("AVI - DivX Video (*.avi)");
        if (c.sizeItem)
            window.comboVideoSize.Select(c.sizeItem);
        else
            window.comboVideoSize.Clear();
        window.AddRow(Source, c.rowSize);
        const std::string line = window.Build(0).text;
        EXPECT_NE(line.find(c.expectedSize), std::string::npos) << line;
    }

    // Every setting selector emptied: the builders' fixed results, no failure.
    FakeSettingsWindow window;
    for (fakes::FakeSelector* s : {&window.comboVideoCodec, &window.comboVideoSize, &window.comboVideoBitrate,
                                   &window.comboVideoFramerate, &window.comboAudioCodec, &window.comboAudioBitrate,
                                   &window.comboAudioChannel, &window.comboSamplingRate, &window.comboAspectRatio})
        s->Clear();
    window.AddRow(Source, "320 x 240");
    EXPECT_EQ(window.Build(0, core::InputMode::Tolerant).text,
              Head + R"~( -vcodec ""  -acodec ""  -ar "")~" + Out("avi"));
}

TEST(CommandBuilder, NoFormatGivesAnOutputButNoCall)
{
    for (int separatorBefore : core::SeparatorsBefore) {
        FakeSettingsWindow window;
        window.AddRow(Source, "320 x 240");
        window.comboOutputFormat.SetItemIndex(core::ListItemOfEntry(separatorBefore) - 1);
        ASSERT_EQ(window.comboOutputFormat.Text(), core::FormatSeparator);
        const core::Job job = window.JobOf(0);
        EXPECT_EQ(job.recipe, nullptr);
        const core::EncoderCall call = window.Builder().Build(core::InputMode::Tolerant, job);
        EXPECT_EQ(call.text, "");
        EXPECT_TRUE(call.arguments.empty());
        EXPECT_EQ(call.outputPath, "/home/user/Video Files/trailer." + job.outputExtension);
    }
}

TEST(CommandBuilder, MissingOutputFolderIsMadeOneLevelDeep)
{
    FakeSettingsWindow window;
    window.edit1.text = "  /home/user/New Folder ";
    window.creatableFolders.insert("/home/user/New Folder");
    window.AddRow(Source, "320 x 240");
    const core::EncoderCall call = window.Build(0);
    EXPECT_EQ(window.createdFolders, std::vector<std::string>{"/home/user/New Folder"});
    // The path keeps the folder text as it stands.
    EXPECT_EQ(call.outputPath, "  /home/user/New Folder /trailer.avi");
    EXPECT_EQ(call.arguments.back(), "  /home/user/New Folder /trailer.avi");
}

TEST(CommandBuilder, AFolderAnotherJobMadeMeanwhileIsUsed)
{
    // Two jobs side by side both find the folder missing; the other job's making wins the race.
    FakeSettingsWindow window;
    window.edit1.text = "/home/user/New Folder";
    window.AddRow(Source, "320 x 240");
    core::OutputFileSystem files;
    files.folderExists = [&](const std::string& path) { return window.folders.count(path) > 0; };
    files.createFolder = [&](const std::string& path) {
        window.folders.insert(path);  // made by the other job: this making fails
        return false;
    };
    files.lookAtName = [](const std::string&) { return core::NameLook{}; };
    EXPECT_EQ(window.Build(0, core::InputMode::Direct, files).outputPath, "/home/user/New Folder/trailer.avi");
}

TEST(CommandBuilder, FolderThatCannotBeMadeStopsTheBuildWithItsMessage)
{
    FakeSettingsWindow window;
    window.edit1.text = "/nowhere/deeper";
    window.AddRow(Source, "320 x 240");
    try {
        window.Build(0, core::InputMode::Tolerant);
        FAIL() << "no error";
    } catch (const core::OutputFolderError& error) {
        EXPECT_STREQ(
            error.what(),
            "Fail to create directory. Please choose a different directory \n\rand give the directory a new name");
    }
}

TEST(CommandBuilder, OverwriteRuleAndNumberedNames)
{
    const std::string folder = "/home/user/Video Files";
    struct Case {
        bool overwrite;
        std::set<std::string> files;
        std::string expected;
    };
    const Case cases[] = {
        {true, {folder + "/trailer.avi"}, folder + "/trailer.avi"},
        {false, {folder + "/trailer.avi"}, folder + "/trailer-1.avi"},
        {false, {folder + "/trailer.avi", folder + "/trailer-1.avi"}, folder + "/trailer-2.avi"},
        {false, {folder + "/trailer-1.avi"}, folder + "/trailer.avi"},
        {false,
         {folder + "/trailer.avi", folder + "/trailer-1.avi", folder + "/trailer-3.avi"},
         folder + "/trailer-2.avi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        FakeSettingsWindow window;
        window.checkBoxOverWrite.checked = c.overwrite;
        window.files = c.files;
        window.AddRow(Source, "320 x 240");
        const core::EncoderCall call = window.Build(0);
        EXPECT_EQ(call.arguments.back(), c.expected);
        EXPECT_EQ(call.outputPath, c.expected);
    }
}

TEST(CommandBuilder, AnOutputNameThatCannotBeHadFailsTheBuildWithItsReason)
{
    FakeSettingsWindow window;
    window.AddRow(Source, "320 x 240");
    const std::string output = window.edit1.text + "/" + core::BaseNameOf(Source) + ".avi";
    window.unusableNames[output] = "the output name is too long";
    try {
        window.Build(0);
        FAIL() << "built a call for an output that cannot be written";
    } catch (const core::OutputNameError& error) {
        EXPECT_STREQ(error.what(), "the output name is too long");
    }
}

}  // namespace
