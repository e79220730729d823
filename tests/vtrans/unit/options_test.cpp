/*
 * Feeds ParseOptions whole command lines, already split into words, and checks the Settings that
 * come back, then calls the smaller readers for frame rates, frame sizes and metafile entries
 * directly. A word's meaning depends on its place: an option takes the value after it, and a bare
 * word at the end is the output. Values that cannot be read do not fail the parse but leave a
 * neutral result such as 0, -1 or an empty string. Except for the shared constant AviLine, each
 * test builds its own input.
 */
#include <gtest/gtest.h>

#include "input.h"
#include "options.h"

using vtrans::ParseOptions;
using vtrans::Settings;

namespace {

// The AVI line the window program builds for a first run, already split the
// way the spawner splits it (blank runs never arrive).
// Laid out by hand, to be read as a table.
// clang-format off
const std::vector<std::string> AviLine = {
    "-@", "-y", "-i", "DS:\\\\/clips/trailer.rm", "-vcodec", "mpeg4", "-b", "1200",
    "-acodec", "pcm_s16le", "-ab", "128", "-ar", "48000", "-ac", "2 (stereo)",
    "-s", "320x240", "/out/Video Files/trailer.avi"};
// clang-format on

}  // namespace

TEST(Options, ReadsTheAviRecipeLine)
{
    Settings s = ParseOptions(AviLine);
    EXPECT_TRUE(s.frontEnd);
    EXPECT_TRUE(s.overwrite);
    // The prefix stays on the parsed path; HasTolerantPrefix and StripTolerantPrefix deal with it
    // separately.
    EXPECT_EQ(s.inputPath, "DS:\\\\/clips/trailer.rm");
    EXPECT_EQ(s.outputPath, "/out/Video Files/trailer.avi");
    EXPECT_EQ(s.videoCodec, "mpeg4");
    EXPECT_EQ(s.audioCodec, "pcm_s16le");
    EXPECT_EQ(s.videoBitrateK, 1200);
    EXPECT_EQ(s.audioBitrateK, 128);
    EXPECT_EQ(s.sampleRate, 48000);
    // "2 (stereo)" is one word that carries its label along; only the leading number counts.
    EXPECT_EQ(s.channels, 2);
    EXPECT_EQ(s.width, 320);
    EXPECT_EQ(s.height, 240);
    // The line has no -r, and an unset rate must stay distinguishable from a chosen one because
    // planning then takes the source's rate.
    EXPECT_FALSE(s.frameRate.IsSet());
}

TEST(Options, ValuesWithTrailingBlanksOrEmpty)
{
    // The empty string is still the value of -vcodec. It has to be consumed as such, so that
    // out.rm remains the output and is not read as a codec name.
    Settings s =
        ParseOptions({"-i", "in.rm", "-b", "384 ", "-ar", "8000 ", "-ac", "1 (mono)", "-vcodec", "", "out.rm"});
    EXPECT_EQ(s.videoBitrateK, 384);
    EXPECT_EQ(s.sampleRate, 8000);
    EXPECT_EQ(s.channels, 1);
    EXPECT_TRUE(s.videoCodec.empty());
    EXPECT_EQ(s.outputPath, "out.rm");

    Settings keep = ParseOptions({"-i", "in.rm", "-ar", "", "out.wav"});
    EXPECT_EQ(keep.sampleRate, 0);  // empty keeps the source rate

    // Rates no encoder has cannot be read (and would overflow once turned into bit/s).
    Settings huge = ParseOptions({"-i", "in.rm", "-b", "1e30", "-ab", "9223372036854775807", "-maxrate", "100000001",
                                  "-bufsize", "1e18", "out.avi"});
    // Oversized rates become 0 instead of being cut to a maximum. The -ab value still fits 64 bits
    // as kbit/s, but multiplying it by 1000 would not.
    EXPECT_EQ(huge.videoBitrateK, 0);
    EXPECT_EQ(huge.audioBitrateK, 0);
    EXPECT_EQ(huge.maxrateK, 0);
    EXPECT_EQ(huge.bufsizeKiB, 0);
}

// The same -f is given twice, and only its position relative to -i tells the two apart, so the
// order of the words has to survive up to the parser.
TEST(Options, FormatBeforeInputIsTheDemuxerAfterItTheContainer)
{
    Settings s = ParseOptions({"-@", "-y", "-f", "qt", "-i", "in.mov", "-f", "vcd", "out.mpg"});
    EXPECT_EQ(s.inputFormat, "qt");
    EXPECT_EQ(s.outputFormat, "vcd");
    EXPECT_EQ(s.outputPath, "out.mpg");
}

TEST(Options, PaddingAspectAndTheFixedAvcFragment)
{
    Settings s = ParseOptions({"-i",        "a.rm",   "-bitexact", "-vcodec", "h264",     "-maxrate", "1500",
                               "-bufsize",  "1280",   "-r",        "29.97",   "-g",       "250",      "-qscale",
                               "25",        "-coder", "1",         "-s",      "292x240",  "-padleft", "14",
                               "-padright", "14",     "-aspect",   "16:9",    "-minrate", "0",        "o.mp4"});
    // -bitexact is a bare switch. If it took a value it would swallow -vcodec and leave h264
    // behind as a stray word.
    EXPECT_TRUE(s.bitexact);
    EXPECT_EQ(s.maxrateK, 1500);
    EXPECT_EQ(s.minrateK, 0);
    EXPECT_EQ(s.bufsizeKiB, 1280);
    // 29.97 is turned into the exact NTSC fraction 30000/1001 (29.97003), not 2997/100.
    EXPECT_EQ(s.frameRate.num, 30000);
    EXPECT_EQ(s.frameRate.den, 1001);
    EXPECT_EQ(s.gop, 250);
    EXPECT_EQ(s.qscale, 25);
    EXPECT_EQ(s.coder, 1);
    EXPECT_EQ(s.padLeft, 14);
    EXPECT_EQ(s.padRight, 14);
    EXPECT_EQ(s.aspect.num, 16);
    EXPECT_EQ(s.aspect.den, 9);
}

TEST(Options, QualityAndEncoderSpeedOfTheFormatsOfToday)
{
    Settings s = ParseOptions({"-i", "a.rm", "-vcodec", "vp9", "-crf", "28", "-deadline", "realtime", "-cpu-used", "6",
                               "-preset", " faster ", "o.webm"});
    // The unset level is -1 and not 0, since 0 is a real quality level for encoders that take
    // -crf.
    EXPECT_DOUBLE_EQ(s.crf, 28);
    EXPECT_EQ(s.deadline, "realtime");
    EXPECT_EQ(s.cpuUsed, 6);
    // Blanks are trimmed on both sides of a text value, so that " faster " matches a preset name.
    EXPECT_EQ(s.preset, "faster");
    EXPECT_EQ(s.outputPath, "o.webm");
    // Levels beyond every encoder's scale, or no number, leave the encoder's own default.
    for (const char* level : {"64", "-1", "", "high"})
        EXPECT_DOUBLE_EQ(ParseOptions({"-i", "a.rm", "-crf", level, "o.mkv"}).crf, -1) << level;
}

TEST(Options, ThreadBudget)
{
    // No budget (0) leaves each codec its own count; a budget beyond any pool is cut to the most.
    const std::pair<const char*, int> cases[] = {{"3", 3},  {" 1 ", 1},  {"", 0},
                                                 {"-2", 0}, {"many", 0}, {"100000", 256}};
    // Unlike a bit rate, a budget that is too large is clamped and not dropped: 100000 gives 256,
    // while -2 and "many" give 0.
    for (const auto& [text, threads] : cases)
        EXPECT_EQ(ParseOptions({"-threads", text, "-i", "a.rm", "o.mp4"}).threads, threads) << text;
    EXPECT_EQ(ParseOptions({"-i", "a.rm", "o.mp4"}).threads, 0);
}

TEST(Options, UnknownOptionsAreSkippedButNeverSwallowTheOutput)
{
    Settings s = ParseOptions({"-i", "a.rm", "-hq", "-slices", "4", "-acodec", "mp3", "-zzz", "out.mp3"});
    EXPECT_EQ(s.audioCodec, "mp3");
    EXPECT_EQ(s.outputPath, "out.mp3");
}

// A line that only asks about the input is valid, so a missing output shows as an empty path and
// callers have to check for it.
TEST(Options, ProbeLineHasNoOutput)
{
    Settings s = ParseOptions({"-@", "-y", "-i", "/clips/a.rm"});
    EXPECT_TRUE(s.haveInput);
    EXPECT_TRUE(s.outputPath.empty());
}

TEST(Options, StillAfterTheConversionsOutputKeepsThatOutput)
{
    std::vector<std::string> line = AviLine;
    // The words go in after the output path, so the value of -still is a second file name behind
    // the first and must not replace it.
    line.insert(line.end(), {"-ss", "12.5", "-still", "/tmp/preview/still.png"});
    Settings s = ParseOptions(line);
    EXPECT_EQ(s.outputPath, "/out/Video Files/trailer.avi");
    EXPECT_EQ(s.stillPath, "/tmp/preview/still.png");
    EXPECT_DOUBLE_EQ(s.stillSeconds, 12.5);
    // A moment that cannot be read is the start.
    for (const char* unread : {"-3", "soon", "1e300"})
        EXPECT_DOUBLE_EQ(ParseOptions({"-i", "a.rm", "-ss", unread, "-still", "b.png", "c.avi"}).stillSeconds, 0)
            << unread;
}

// Decimal text is matched to the NTSC fraction it abbreviates: 23.975 and 23.976 both mean
// 24000/1001, which is 23.97602. Whole rates get the denominator 1, and text without a rate gives
// the numerator 0.
TEST(Options, FrameRatesIncludingNtscFractions)
{
    struct Case {
        const char* text;
        int num;
        int den;
    };
    const Case cases[] = {
        {"14.985", 15000, 1001}, {"23.975", 24000, 1001},
        {"23.976", 24000, 1001}, {"29.97", 30000, 1001},
        {"59.94", 60000, 1001},  {"15.0", 15, 1},
        {"25", 25, 1},           {"30.0 ", 30, 1},
        {"Auto", 0, 1},          {"", 0, 1},
    };
    for (const auto& c : cases) {
        vtrans::Rational r = vtrans::ReadFrameRate(c.text);
        EXPECT_EQ(r.num, c.num) << c.text;
        // A numerator of 0 already says that there is no rate, so the denominator is compared only
        // for real ones.
        if (c.num) {
            EXPECT_EQ(r.den, c.den) << c.text;
        }
    }
}

TEST(Options, FrameSizes)
{
    int w = 0, h = 0;
    EXPECT_TRUE(vtrans::ReadFrameSize("724x576", w, h));
    EXPECT_EQ(w, 724);
    EXPECT_EQ(h, 576);
    // A side of 0 is refused even though the text has the right form; the second refusal lacks the
    // "x" and the height.
    EXPECT_FALSE(vtrans::ReadFrameSize("0x240", w, h));
    EXPECT_FALSE(vtrans::ReadFrameSize("400", w, h));
    EXPECT_EQ(w, 724);  // a bad size leaves the last good one
}

// The sample mixes both line endings, leading blanks and a tab, comments, and a last line without
// an end. Lines are trimmed, but %20 stays as written because LocalPathOf does the decoding.
TEST(Metafile, EntriesInOrderWithoutCommentsOrBlanks)
{
    const auto entries = vtrans::MetafileEntries(
        "# made by hand\r\n\r\n  rtsp://host/a.rm \r\n\tfile:///clips/b%20c.rm\n#pnm://skip\nd.rm");
    // A wrong count ends the test here, before the indexing below could reach past the end.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], "rtsp://host/a.rm");
    EXPECT_EQ(entries[1], "file:///clips/b%20c.rm");
    EXPECT_EQ(entries[2], "d.rm");
    EXPECT_TRUE(vtrans::MetafileEntries("\n# only a comment\n  \n").empty());
}

TEST(Metafile, LocalAndNetworkEntries)
{
    EXPECT_TRUE(vtrans::IsNetworkEntry("rtsp://host/a.rm"));
    EXPECT_TRUE(vtrans::IsNetworkEntry("pnm://host/a.rm"));
    EXPECT_TRUE(vtrans::IsNetworkEntry("http://host/a.rm"));
    EXPECT_FALSE(vtrans::IsNetworkEntry("file:///clips/a.rm"));
    EXPECT_FALSE(vtrans::IsNetworkEntry("/clips/a.rm"));
    // The second argument is the path of the list itself. Its folder is used just for relative
    // entries: d.rm in /lists/x.ram becomes /lists/d.rm, while file URLs and absolute paths ignore
    // it.
    EXPECT_EQ(vtrans::LocalPathOf("file:///clips/b%20c.rm", "/lists/x.ram"), "/clips/b c.rm");
    EXPECT_EQ(vtrans::LocalPathOf("file://localhost/clips/a.rm", "/lists/x.ram"), "/clips/a.rm");
    EXPECT_EQ(vtrans::LocalPathOf("d.rm", "/lists/x.ram"), "/lists/d.rm");
    EXPECT_EQ(vtrans::LocalPathOf("/abs/e.rm", "/lists/x.ram"), "/abs/e.rm");
}

// With the C++ escapes resolved the prefix is DS: and two backslashes. One backslash is not
// enough, and a path without the prefix comes back unchanged, so stripping needs no check
// beforehand.
TEST(Metafile, TolerantPrefixIsTheFiveCharacters)
{
    EXPECT_TRUE(vtrans::HasTolerantPrefix("DS:\\\\/clips/a.rm"));
    EXPECT_EQ(vtrans::StripTolerantPrefix("DS:\\\\/clips/a.rm"), "/clips/a.rm");
    EXPECT_FALSE(vtrans::HasTolerantPrefix("DS:\\/clips/a.rm"));
    EXPECT_EQ(vtrans::StripTolerantPrefix("/clips/a.rm"), "/clips/a.rm");
}
