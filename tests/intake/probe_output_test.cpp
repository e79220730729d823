// The probe's text work: its command, the first-line check and the parser.
#include <gtest/gtest.h>

#include "intake/probe_output.h"

using intake::ParseProbeOutput;
using Texts = std::vector<std::string>;

TEST(ProbeCall, PlainAndTolerantCommandsHoldTheTrimmedPath)
{
    const core::EncoderCall plain = intake::ProbeCall("/opt/rv/vtrans", "  /v/my clip.rm ", false);
    // The text quotes the program and the path, while the argument list holds them bare, so the
    // space in "my clip.rm" cannot split the path. The outer spaces are gone from both.
    EXPECT_EQ(plain.text, "\"/opt/rv/vtrans\" -@ -y  -i \"/v/my clip.rm\"");
    EXPECT_EQ(plain.arguments, (Texts{"/opt/rv/vtrans", "-@", "-y", "-i", "/v/my clip.rm"}));

    const core::EncoderCall tolerant = intake::ProbeCall("/opt/rv/vtrans", "/v/clip.rm", true);
    // Unescaped, the prefix is DS: and two backslashes. It stands inside the quotes and directly
    // before the path, forming one argument with it.
    EXPECT_EQ(tolerant.text, "\"/opt/rv/vtrans\" -@ -y  -i \"DS:\\\\/v/clip.rm\"");
    EXPECT_EQ(tolerant.arguments.back(), "DS:\\\\/v/clip.rm");
}

TEST(OpeningOf, DecidedByTheFirstWholeLineOrByAStartThatCannotBecomeTheOpeningLine)
{
    using intake::Opening;
    // The unfinished text counts only while there is no whole line. "Inp" unfinished may still
    // grow into the opening, so it is undecided; as a whole line it is final and rejected. "Input
    // #0" lacks just the comma, and with it the opening is accepted before the line ends.
    struct Case {
        Texts lines;
        std::string unfinished;
        Opening opening;
    } cases[] = {
        {{}, "", Opening::Undecided},
        {{}, "Inp", Opening::Undecided},
        {{}, "Input #0", Opening::Undecided},
        {{}, "Input #0,", Opening::Accepted},
        {{}, "Input #0, rm, from", Opening::Accepted},
        {{}, "Error", Opening::Rejected},
        {{}, "input", Opening::Rejected},
        {{}, " Inp", Opening::Rejected},
        {{"Input #0, rm"}, "", Opening::Accepted},
        {{"Input #0, rm", "error: later"}, "x", Opening::Accepted},
        {{""}, "Input #0, rm", Opening::Rejected},
        {{"Inp"}, "", Opening::Rejected},
    };
    for (const Case& c : cases) EXPECT_EQ(intake::OpeningOf(c.lines, c.unfinished), c.opening) << c.unfinished;
}

TEST(ProbeOutputRejected, OnlyAFirstLineBeginningWithInputZeroIsAccepted)
{
    // No lines at all is not a rejection: there is no first line to judge.
    EXPECT_FALSE(intake::ProbeOutputRejected({}));
    EXPECT_FALSE(intake::ProbeOutputRejected({"Input #0, rm, from 'x':", "error: later"}));
    // Each list needs at least one line, because the failure message reads the front one.
    for (const Texts& lines : std::vector<Texts>{{"Input #"},
                                                 {""},
                                                 {"input #0, rm"},
                                                 {" Input #0, rm"},
                                                 {"error: cannot read input"},
                                                 {"", "Input #0, rm"}})
        EXPECT_TRUE(intake::ProbeOutputRejected(lines)) << lines.front();
}

TEST(ParseProbeOutput, ReadsDurationSizeAndRateAsTheEncoderPrintsThem)
{
    struct Case {
        Texts lines;
        Texts expected;  // size, rate, duration
    };
    // Defaults differ by cause: without a video line the rate is "0", with one that states no rate
    // it is empty, and a missing duration is empty too. Fractions of a second are cut, so
    // 00:03:10.5 gives 00:03:10. A rate loses only a zero fraction: 25.00 becomes "25", 25.50
    // stays. A duration of N/A gives 00:00:00 and leaves size and rate at zero despite a readable
    // video line. Half a size, such as "x240", gives "0 x 0" but keeps the rate.
    const std::vector<Case> cases = {
        {{"Input #0, rm", "  Duration: 00:03:10.5, start: 0", "  Stream #0:0: Video: rv40, 640x480, 23.98 fps"},
         {"640 x 480", "23.98", "00:03:10"}},
        {{"Input #0, rm", "  Duration: N/A, start: 0", "  Stream #0:0: Video: rv40, 640x480, 25 fps"},
         {"0 x 0", "0", "00:00:00"}},
        {{"Input #0, rm", "  Duration: 00:00:01.00", "  Stream #0:0: Video: rv40, 640x480"}, {"0 x 0", "", "00:00:01"}},
        {{"Input #0, rm", "  Stream #0:0: Video: rv40, 640x480, 25.00 fps"}, {"640 x 480", "25", ""}},
        {{"  Video: rv40, 320x240, 23.98 fps(r)"}, {"320 x 240", "23.98", ""}},
        {{"  Video: rv40, 320x240, 25.50 fps"}, {"320 x 240", "25.50", ""}},
        {{"  Video: rv40, 320, 25 fps"}, {"0 x 0", "25", ""}},
        {{"  Video: rv40, x240, 25 fps"}, {"0 x 0", "25", ""}},
        {{"Duration: 01:02:03.45, start"}, {"0 x 0", "0", "01:02:03"}},
        {{"Duration: 00:00:09", "Audio: cook, 44100 Hz"}, {"0 x 0", "0", "00:00:09"}},
        // A later line overwrites an earlier one.
        {{"Duration: 00:00:09", "Video: a, 1x2, 3 fps", "Duration: 00:00:10", "Video: b, 4x5, 6 fps"},
         {"4 x 5", "6", "00:00:10"}},
        // A line cut inside its key is not read.
        {{"Input #0, rm", "  Dura", "tion: 00:01:00.00", "  Stream #0:0: Vid", "eo: rv10, 1x1, 5 fps"},
         {"0 x 0", "0", ""}},
        {{"Video:"}, {"0 x 0", "", ""}},
    };
    for (const Case& c : cases) {
        const intake::ProbeFindings found = ParseProbeOutput(c.lines);
        // Compared as one list, so a failure shows all three texts together; the last input line
        // names the case.
        EXPECT_EQ((Texts{found.probedVideoSize, found.probedFrameRate, found.probedDuration}), c.expected)
            << c.lines.back();
    }
}
