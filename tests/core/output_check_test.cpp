// Judging a finished output against its source and format.
#include <gtest/gtest.h>

#include "core/output_check.h"

namespace {

using core::MediaSummary;
using core::OutputProblem;
using Problems = std::vector<OutputProblem>;

// The flags say in order that the file could be opened, that it has a picture and that it has
// sound; the length in seconds follows. The fields left out keep their defaults.
constexpr MediaSummary Movie{true, true, true, 100};
constexpr MediaSummary Song{true, false, true, 100};
// 100 s of pictures and of sound, each track stating its length.
constexpr MediaSummary TrackedMovie{true, true, true, 100, false, 100};

// The allowance is the larger of 2 % and half a second. Of 100 s, 98.1 s passes and 97.9 s is too
// short. Of 2 s, 2 % would be only 0.04 s, so the half second counts: 1.55 s passes and 1.4 s does
// not. A source length of 0 means unknown, and then no length is held against the output.
TEST(OutputCheck, TracksAndLength)
{
    struct Case {
        const char* situation;
        // After the length come a flag for a file that is cut off, the length of the sound track,
        // where 0 means that none is stated, and a flag for tracks claiming more bytes than the
        // file has. Either flag makes the output Shorter here even when the stated length is
        // whole.
        MediaSummary source, output;
        // The format decides whether a missing picture matters: MP3 may drop it, while VOB, ASF
        // and MOV may not. The rows mix upper and lower case.
        std::string key;
        // Compared as a list, so the order counts too: tracks that are missing come before the
        // length.
        Problems problems;
    } cases[] = {
        {"whole movie", Movie, Movie, "MP4", {}},
        {"within 2 % of a long source", Movie, {true, true, true, 98.1}, "avi", {}},
        {"2 % is more than half a second", Movie, {true, true, true, 97.9}, "avi", {OutputProblem::Shorter}},
        {"half a second on a short source", {true, true, true, 2}, {true, true, true, 1.55}, "avi", {}},
        {"more than half a second short",
         {true, true, true, 2},
         {true, true, true, 1.4},
         "avi",
         {OutputProblem::Shorter}},
        {"much longer", Movie, {true, true, true, 110}, "avi", {OutputProblem::Longer}},
        {"no sound", Movie, {true, true, false, 100}, "wmv", {OutputProblem::NoSound}},
        {"no picture in a video format", Movie, {true, false, true, 100}, "VOB", {OutputProblem::NoPicture}},
        {"ASF carries the picture", Movie, {true, false, true, 100}, "ASF", {OutputProblem::NoPicture}},
        {"audio format asks no picture", Movie, Song, "MP3", {}},
        {"a silent source gives a silent output", {true, true, false, 100}, {true, true, false, 100}, "MP4", {}},
        {"source of unknown length", {true, true, true, 0}, {true, true, true, 3}, "MP4", {}},
        {"unreadable output", Movie, {}, "MP4", {OutputProblem::Unreadable}},
        {"cut off, though its header states the full length",
         Movie,
         {true, true, true, 100, true},
         "AVI",
         {OutputProblem::Shorter}},
        {"tracks claiming more bytes than the file",
         Movie,
         {true, true, true, 100, false, 0, true},
         "AVI",
         {OutputProblem::Shorter}},
        {"opened but lengthless output", Song, {true, false, true, 0}, "MP3", {OutputProblem::Shorter}},
        {"sound lost under whole pictures",
         TrackedMovie,
         {true, true, true, 100, false, 0.14},
         "MP4",
         {OutputProblem::Shorter}},
        {"sound within the allowance", TrackedMovie, {true, true, true, 100, false, 98.5}, "MKV", {}},
        {"an output track without a length of its own lasts as the file",
         TrackedMovie,
         {true, true, true, 100, false, 0},
         "AVI",
         {}},
        {"the source's length known from its sound alone",
         {true, false, true, 6, false, 6},
         {true, false, true, 0.12, false, 0.12},
         "MP3",
         {OutputProblem::Shorter}},
        {"no sound is not also shorter", TrackedMovie, {true, true, false, 100}, "AVI", {OutputProblem::NoSound}},
        {"several at once",
         Movie,
         {true, false, false, 50},
         "MOV",
         {OutputProblem::NoPicture, OutputProblem::NoSound, OutputProblem::Shorter}},
    };
    for (const Case& c : cases) {
        // Without a fourth argument the judge knows nothing of what the encoder read, and measures
        // the output against the length the source states.
        const core::OutputCheck check = core::JudgeOutput(c.source, c.output, c.key);
        // An output that cannot be read still counts as checked; the mark tells that a judgement
        // was made, not how it went.
        EXPECT_TRUE(check.checked) << c.situation;
        EXPECT_EQ(check.problems, c.problems) << c.situation;
        EXPECT_EQ(check.Passed(), c.problems.empty()) << c.situation;
    }
}

// Once it is known how much the encoder read, that is the measure for the output and no longer the
// length the source states. A source stating 3600 s that held 1802 s and gave 1802 s of output is
// only noted as cut off. If the output has 900 s, it is also shorter than what was read.
TEST(OutputCheck, AgainstWhatTheEncoderRead)
{
    using core::SourceRead;
    // Laid out by hand, one case a row.
    // clang-format off
    struct Case {
        const char* situation;
        MediaSummary source, output;
        // Seconds of pictures and then of sound that were read; 0 stands for a track the source
        // does not have. An MP3 made from {100, 60} is measured against the 60.
        SourceRead read;
        std::string key;
        Problems problems;
        // The text forms are part of the test. A source's end is given in seconds with one decimal
        // when short and as minutes and seconds when long: 1802 s is 30:02. The shortfall against
        // what was read stays in seconds, as in "900.0 of 1802.0 s".
        std::string words;
    } cases[] = {
        {"whole", TrackedMovie, TrackedMovie, {100, 100}, "MP4", {}, "passed"},
        {"a short source cut off", {true, true, true, 2, false, 2}, {true, true, true, 0.9, false, 0.9},
         {0.9, 0.88}, "AVI", {OutputProblem::SourceCutOff}, "the source ends at 0.9 s of the 2.0 s it states"},
        {"a killed encoder's cut file", {true, true, true, 40, false, 40}, {true, true, true, 4.7, false, 4.7},
         {40, 40}, "MKV", {OutputProblem::ShorterThanRead},
         "the output is shorter than what was read from the source: 4.7 of 40.0 s"},
        {"a source cut off in the middle converts what it holds", {true, true, true, 3600, false, 3600},
         {true, true, true, 1802, false, 1802}, {1802.4, 1802}, "AVI", {OutputProblem::SourceCutOff},
         "the source ends at 30:02 of the 60:00 it states"},
        {"a cut-off source's output cut again", {true, true, true, 3600, false, 3600},
         {true, true, true, 900, false, 900}, {1802.4, 1802}, "AVI",
         {OutputProblem::ShorterThanRead, OutputProblem::SourceCutOff},
         "the output is shorter than what was read from the source: 900.0 of 1802.0 s, "
         "the source ends at 30:02 of the 60:00 it states"},
        // A real 1998 file: it states 12.00 s, ffmpeg decodes 11.90 s, we write 12.00 s.
        {"a source stating a little more than it holds", {true, false, true, 12, false, 12},
         {true, false, true, 12, false, 12}, {0, 11.9}, "MP3", {}, "passed"},
        {"longer than the source stays a note", Movie, {true, true, true, 110}, {100, 100}, "AVI",
         {OutputProblem::Longer}, "longer than the source"},
        {"within the allowance of what was read", Movie, {true, true, true, 98.1}, {100, 100}, "AVI", {}, "passed"},
        {"sound lost under whole pictures", TrackedMovie, {true, true, true, 100, false, 20}, {100, 100}, "MP4",
         {OutputProblem::ShorterThanRead}, "the output is shorter than what was read from the source: 20.0 of 100.0 s"},
        {"pictures short where sound is whole", Movie, {true, true, true, 100, false, 100}, {100, 60}, "AVI", {},
         "passed"},
        {"a format of sound alone is held against the sound read", Movie, {true, false, true, 60}, {100, 60}, "MP3", {},
         "passed"},
        {"an output cut before its headers' end", Movie, {true, true, true, 100, true}, {100, 100}, "AVI",
         {OutputProblem::Shorter}, "shorter than the source"},
        // Ogg and RealMedia tracks state a nominal bit rate, which may claim more bytes than the file has.
        {"tracks of a nominal bit rate claiming more bytes than the file", Song,
         {true, false, true, 100, false, 100, true}, {0, 100}, "OGG", {}, "passed"},
        {"tracks claiming more bytes than the file", Movie, {true, true, true, 100, false, 0, true}, {100, 100}, "AVI",
         {OutputProblem::Shorter}, "shorter than the source"},
        {"an output that states no length (ADTS)", Song, {true, false, true, 0}, {0, 100}, "AAC", {}, "passed"},
        {"a track missing is still missing", Movie, {true, false, true, 100}, {100, 100}, "MOV",
         {OutputProblem::NoPicture}, "no picture"},
        {"unreadable", Movie, {}, {100, 100}, "MP4", {OutputProblem::Unreadable}, "the output cannot be read"},
        {"a source of unknown length, read whole", {true, false, true, 0}, {true, false, true, 6}, {0, 6.02}, "MP3",
         {}, "passed"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const core::OutputCheck check = core::JudgeOutput(c.source, c.output, c.key, c.read);
        // The order is checked here as well, since the words list the problems in the same order.
        EXPECT_EQ(check.problems, c.problems) << c.situation;
        EXPECT_EQ(core::OutputCheckText(check), c.words) << c.situation;
        // Longer and SourceCutOff are notes when they stand alone: the output still holds what
        // could be read. Whole lists are compared, so SourceCutOff together with ShorterThanRead
        // counts as a failure.
        const bool fails = !c.problems.empty() && c.problems != Problems{OutputProblem::Longer} &&
            c.problems != Problems{OutputProblem::SourceCutOff};
        // Failed is not the opposite of Passed. An output that is only Longer has not passed, as
        // the test above expects, yet it has not failed either.
        EXPECT_EQ(check.Failed(), fails) << c.situation;
    }
}

TEST(OutputCheck, Words)
{
    // A check not yet made has no problems in its list, but it must not look like a success: its
    // text is empty and Passed is false.
    EXPECT_EQ(core::OutputCheckText({}), "");
    EXPECT_FALSE(core::OutputCheck{}.Passed());
    core::OutputCheck check;
    // The mark alone turns the same empty list into "passed".
    check.checked = true;
    EXPECT_EQ(core::OutputCheckText(check), "passed");
    // Several problems are joined with a comma in the order of the list. This list puts the length
    // first, so the text does not sort them.
    check.problems = {OutputProblem::Shorter, OutputProblem::NoSound};
    EXPECT_EQ(core::OutputCheckText(check), "shorter than the source, no sound");
}

}  // namespace
