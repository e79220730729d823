#include "core/encoder_output.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(EncoderOutput, ChunkTextEndsAtTheFirstZeroByte)
{
    // The array has no terminator of its own, so the given length is what bounds the read; 'c'
    // lies within it and is still dropped, because it follows the zero byte.
    const char bytes[] = {'a', 'b', '\0', 'c'};
    EXPECT_EQ(core::ChunkText(bytes, 4), "ab");
    EXPECT_EQ(core::ChunkText("abc", 3), "abc");
    EXPECT_EQ(core::ChunkText("\0x", 2), "");
}

// A remainder without CR LF counts as a line, but a closing CR LF adds no empty one: "a\r\nb\r\n"
// gives two lines. Two CR LF in a row do give an empty line between them.
TEST(EncoderOutput, LinesEndOnlyAtCrLf)
{
    struct Case {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"\r\nInput #0,", {"", "Input #0,"}},
        // A lone CR or LF keeps several reports in one line.
        {"frame=1 \rframe=2 \nframe=3 \r\nend", {"frame=1 \rframe=2 \nframe=3 ", "end"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(core::SplitAtCrLf(c.text), c.lines) << c.text;
}

TEST(EncoderOutput, JoinedReadsGiveTheLinesOfTheWholeTextWhereverTheyWereCut)
{
    const std::string text = "Input #0, rm\r\n  Duration: 00:00:05.00\r\nframe=1\rframe=2\nx\r\n\r\nlast";
    const Lines whole = core::SplitAtCrLf(text);
    for (std::size_t piece = 1; piece <= text.size(); ++piece) {
        core::LineJoiner joiner;
        Lines lines;
        for (std::size_t at = 0; at < text.size(); at += piece)
            for (std::string& line : joiner.Add(text.substr(at, piece))) lines.push_back(std::move(line));
        EXPECT_EQ(joiner.Unfinished(), "last") << piece;
        lines.push_back(joiner.TakeUnfinished());
        EXPECT_EQ(lines, whole) << piece;
        EXPECT_EQ(joiner.Unfinished(), "");
    }
}

TEST(EncoderOutput, FrameCountNeedsItsFigureRightBehindTheKey)
{
    struct Case {
        std::string line;
        std::optional<std::string> frames;
    } cases[] = {
        {"frame=123 fps=25 q=3", "123"},
        {"frame=   12 fps=25", ""},  // blanks before the count give nothing
        {"frame=77", ""},  // cut before its blank
        {"no count here", std::nullopt},
        {"frame=5 fps=1\rframe=6 fps=1", "5"},  // the first report of a joined line
    };
    for (const Case& c : cases) EXPECT_EQ(core::FramesTextOf(c.line), c.frames) << c.line;
}

TEST(EncoderOutput, OutputSizeIsLookedForInThirteenCharacters)
{
    struct Case {
        std::string line;
        std::optional<std::string> size;
    } cases[] = {
        {"frame=1 size=123kB time=1.00 ", "123"},
        {"size=123456kB", "123456"},  // six characters still fit
        {"size=1234567kB", ""},  // seven do not
        {"size=   42kB x", "   42"},
        {"size=12", ""},
        {"frame=1 fps=2", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(core::OutputSizeTextOf(c.line), c.size) << c.line;
}

TEST(EncoderOutput, DurationInWholeSeconds)
{
    struct Case {
        std::string line;
        std::optional<int> seconds;
    } cases[] = {
        {"  Duration: 00:01:40.52, start: 0.000000, bitrate: 600 kb/s", 100},
        {"  Duration: 01:02:03, bitrate", 3723},
        {"  Duration: N/A, start: 0", 0},
        {"  Duration: 123:01:40.00, start", 100},  // three-digit hours count as 0
        {"  Duration: 00:1:40, x", 64},  // seconds take as many characters as the minutes
        {"  Duration: 00:01:4x.5,", std::nullopt},  // not numbers
        {"  Duration: ab:01:40.5,", std::nullopt},
        {"  Duration: 00:01", std::nullopt},  // cut by a read
        {"  Duration: ", std::nullopt},
        {"Input #0, rm, from", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto reading = core::DurationOf(c.line);
        ASSERT_EQ(reading.has_value(), c.seconds.has_value()) << c.line;
        if (reading) {
            EXPECT_EQ(reading->seconds, *c.seconds) << c.line;
        }
    }
    const auto shown = core::DurationOf("Duration: 00:03:25.40, start");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->hoursText + ":" + shown->minutesText + ":" + shown->afterMinutes, "00:03:25");
}

TEST(EncoderOutput, ReportedTimeIsTheFieldUpToItsBlank)
{
    struct Case {
        std::string line;
        std::optional<double> seconds;
    } cases[] = {
        {"frame=10 fps=25 q=2 size=12kB time=50.00 bitrate=9kbits/s", 50.0},
        {"time=7 ", 7.0},
        {"time=3.5", std::nullopt},  // no blank: the report was cut
        {"time=abc bitrate", std::nullopt},
        {"time=inf bitrate", std::nullopt},
        {"time=-2.0 bitrate", std::nullopt},
        {"time=1e3 bitrate", std::nullopt},
        {"time= bitrate", std::nullopt},
        {"frame=1 fps=2", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(core::ReportedTimeOf(c.line), c.seconds) << c.line;
}

TEST(EncoderOutput, PercentRoundsHalfToEven)
{
    EXPECT_EQ(core::ProgressPercent(50.0, 100), 50);
    EXPECT_EQ(core::ProgressPercent(0.5, 100), 0);  // 0.5 goes to 0
    EXPECT_EQ(core::ProgressPercent(1.5, 100), 2);  // 1.5 goes to 2
    EXPECT_EQ(core::ProgressPercent(2.5, 100), 2);
    EXPECT_EQ(core::ProgressPercent(2.51, 100), 3);
    EXPECT_EQ(core::ProgressPercent(150.0, 100), 150);  // not limited here
    EXPECT_EQ(core::ProgressPercent(1.0, 1), 100);
}

TEST(EncoderOutput, FirstLineAndErrorTexts)
{
    EXPECT_TRUE(core::IsInputOpenedLine("Input #0, rm, from 'x':"));
    EXPECT_FALSE(core::IsInputOpenedLine(""));
    EXPECT_FALSE(core::IsInputOpenedLine(" Input #0,"));

    for (const char* line :
         {"xpxframe", "clntcore.dll", "open failed", "Unexpected end", "error: x", "Error while opening file",
          "exception encounter", "Unknown format", "Input #0, rm, from 'failed.rm':"})
        EXPECT_TRUE(core::HasErrorText(line)) << line;
    for (const char* line : {"Input #0, rm, Output #0, avi failed", "frame=1 fps=2", "Error: capital", "FAILED"})
        EXPECT_FALSE(core::HasErrorText(line)) << line;
    EXPECT_TRUE(core::HasUnsupportedCodec("Unsupported codec for input stream 0"));
    EXPECT_FALSE(core::HasUnsupportedCodec("unsupported codec"));
    EXPECT_TRUE(core::HasNoSound("error: the input has no sound"));
    EXPECT_EQ(core::DecodedSoundOf("Sound decoded: 6.020 s"), 6.02);
    for (const char* line : {"Sound decoded: s", "Sound decoded: -1.0 s", "size=3kB time=6.02 bitrate=1.0kbits/s",
                             " Sound decoded: 6.020 s"})
        EXPECT_FALSE(core::DecodedSoundOf(line)) << line;
    EXPECT_FALSE(core::HasNoSound("error: nothing to convert"));
}

TEST(EncoderOutput, WhatWasReadAndWhatInterruptedTheEncoder)
{
    struct Case {
        const char* line;
        std::optional<std::pair<double, double>> read;  // pictures, sound
    } cases[] = {
        {"Source read: picture 40.000 s, sound 39.980 s", std::pair{40.0, 39.98}},
        {"Source read: sound 6.020 s", std::pair{0.0, 6.02}},
        {"Source read: picture 12.000 s", std::pair{12.0, 0.0}},
        {"Source read:", std::nullopt},
        {"Source read: picture 40.0", std::nullopt},  // cut by a read
        {"Source read: picture -1.000 s", std::nullopt},
        {"Source read: subtitles 3.000 s", std::nullopt},
        {" Source read: picture 40.000 s", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto read = core::SourceReadOf(c.line);
        ASSERT_EQ(read.has_value(), c.read.has_value()) << c.line;
        if (!read) continue;
        EXPECT_DOUBLE_EQ(read->pictureSeconds, c.read->first) << c.line;
        EXPECT_DOUBLE_EQ(read->soundSeconds, c.read->second) << c.line;
    }

    EXPECT_EQ(core::InterruptingSignalOf("error: the conversion was interrupted by signal 15"), 15);
    for (const char* line :
         {"error: the conversion was interrupted by signal ", "error: the conversion was interrupted",
          "error: the conversion was interrupted by signal 1x", "the conversion was interrupted by signal 9"})
        EXPECT_FALSE(core::InterruptingSignalOf(line)) << line;
}

}  // namespace
