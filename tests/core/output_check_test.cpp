// Judging a finished output against its source and format.
#include <gtest/gtest.h>

#include "core/output_check.h"

namespace {

using core::MediaSummary;
using core::OutputProblem;
using Problems = std::vector<OutputProblem>;

constexpr MediaSummary Movie{true, true, true, 100};
constexpr MediaSummary Song{true, false, true, 100};
// 100 s of pictures and of sound, each track stating its length.
constexpr MediaSummary TrackedMovie{true, true, true, 100, false, 100};

TEST(OutputCheck, TracksAndLength)
{
    struct Case {
        const char* situation;
        MediaSummary source, output;
        std::string key;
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
        const core::OutputCheck check = core::JudgeOutput(c.source, c.output, c.key);
        EXPECT_TRUE(check.checked) << c.situation;
        EXPECT_EQ(check.problems, c.problems) << c.situation;
        EXPECT_EQ(check.Passed(), c.problems.empty()) << c.situation;
    }
}

TEST(OutputCheck, Words)
{
    EXPECT_EQ(core::OutputCheckText({}), "");
    EXPECT_FALSE(core::OutputCheck{}.Passed());
    EXPECT_EQ(core::OutputCheckText({true, {}}), "passed");
    EXPECT_EQ(core::OutputCheckText({true, {OutputProblem::Shorter, OutputProblem::NoSound}}),
              "shorter than the source, no sound");
}

}  // namespace
