// The engine's decisions about a job, case by case.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

#include "core/run_decisions.h"

namespace core {
namespace {

// Each table column is a list of values, and a row stands for all combinations of its lists.
// Either therefore means that the fact makes no difference to the row's verdict.
const std::vector<bool> No{false}, Yes{true}, Either{false, true};
// OutputNotWritten stands apart from the other errors because no retry follows it. AnyError leaves
// it out, so only EveryError has all five values.
const std::vector<RunError> NoError{RunError::None},
    SomeError{RunError::InputNotOpened, RunError::UnsupportedInput, RunError::ErrorLine},
    AnyError{RunError::None, RunError::InputNotOpened, RunError::UnsupportedInput, RunError::ErrorLine},
    Unwritten{RunError::OutputNotWritten},
    EveryError{RunError::None, RunError::InputNotOpened, RunError::UnsupportedInput, RunError::ErrorLine,
               RunError::OutputNotWritten};
// There and NotThere split the four states by whether a file is known to be there; a failed
// look-up counts with the missing ones. Missing and Empty are also needed singly: after a first
// attempt without an error, one turns the row's text to "Failed" and the other keeps it.
const std::vector<OutputState> Missing{OutputState::Missing}, Empty{OutputState::Empty}, Written{OutputState::Written},
    LookUpFailed{OutputState::LookUpFailed}, There{OutputState::Empty, OutputState::Written},
    NotThere{OutputState::Missing, OutputState::LookUpFailed},
    AnyOutput{OutputState::Missing, OutputState::Empty, OutputState::Written, OutputState::LookUpFailed};

constexpr const char* Keeps = nullptr;  // the row keeps its text

// Multiplies each row out into single combinations, asks VerdictOf about each one and counts it in
// covered. The counts prove that the table has no gap and no overlap, so a new value in one of the
// enums needs new rows and a new expected total.
TEST(RunVerdict, EveryCombinationOfARunsFacts)
{
    // Laid out by hand, to be read as a table.
    // clang-format off
    struct Case {
        const char* situation;
        std::vector<bool> started;
        std::vector<RunError> error;
        std::vector<bool> retryPass;
        std::vector<OutputState> output;
        // stopped is the user's Stop, stalled the watchdog's finding. A started run with both set
        // ends as Aborted, so Stop wins.
        std::vector<bool> stopped, stalled;
        // In order: how the run ends, the row's text or Keeps, and whether the output is to be
        // removed.
        RunVerdict verdict;
    } cases[] = {
        {"never started, nothing of the output's name", No, EveryError, Either, NotThere, Either, Either,
         {RunEnd::Failed, "Failed", false}},
        {"never started, an older file of the output's name", No, EveryError, Either, There, Either, Either,
         {RunEnd::Failed, Keeps, false}},
        {"stopped, output there", Yes, EveryError, Either, There, Yes, No, {RunEnd::Aborted, "Aborted", true}},
        {"stopped, no output", Yes, EveryError, Either, NotThere, Yes, No, {RunEnd::Aborted, "Failed", true}},
        {"stopped while stalled", Yes, EveryError, Either, AnyOutput, Yes, Yes, {RunEnd::Aborted, "Failed", true}},
        // The other input mode writes to the same place: a full disk is not filled a second time.
        {"the output could not be written", Yes, Unwritten, Either, AnyOutput, No, Either,
         {RunEnd::Failed, "Failed", true}},
        {"first attempt, error, output there", Yes, SomeError, No, There, No, No,
         {RunEnd::RetryOtherMode, Keeps, true}},
        {"first attempt, error, no output", Yes, SomeError, No, NotThere, No, No,
         {RunEnd::RetryOtherMode, "Failed", true}},
        {"first attempt, error, stalled", Yes, SomeError, No, AnyOutput, No, Yes,
         {RunEnd::RetryOtherMode, "Failed", true}},
        {"first attempt, no output", Yes, NoError, No, Missing, No, Either, {RunEnd::RetryOtherMode, "Failed", true}},
        {"first attempt, empty output", Yes, NoError, No, Empty, No, No, {RunEnd::RetryOtherMode, Keeps, true}},
        {"first attempt, empty output, stalled", Yes, NoError, No, Empty, No, Yes,
         {RunEnd::RetryOtherMode, "Failed", true}},
        {"output written without an error", Yes, NoError, Either, Written, No, No, {RunEnd::Done, "Done", false}},
        {"first attempt stalled after writing", Yes, NoError, No, Written, No, Yes,
         {RunEnd::Stalled, "Failed", false}},
        {"retry stalled after writing", Yes, AnyError, Yes, Written, No, Yes, {RunEnd::Stalled, "Failed", false}},
        {"the output's size cannot be looked up", Yes, NoError, Either, LookUpFailed, No, No,
         {RunEnd::Failed, "Failed", true}},
        {"first attempt stalled, size cannot be looked up", Yes, NoError, No, LookUpFailed, No, Yes,
         {RunEnd::Stalled, "Failed", false}},
        {"retry stalled before writing", Yes, AnyError, Yes, NotThere, No, Yes, {RunEnd::Stalled, "Failed", false}},
        {"retry stalled leaving an empty file", Yes, AnyError, Yes, Empty, No, Yes,
         {RunEnd::Stalled, "Failed", true}},
        {"retry without an error, nothing written", Yes, NoError, Yes, {OutputState::Missing, OutputState::Empty}, No,
         No, {RunEnd::Failed, "Failed", true}},
        // The retry's failure is the job's, whichever error it was and whatever it wrote.
        {"retry with an error", Yes, SomeError, Yes, AnyOutput, No, No, {RunEnd::Failed, "Failed", true}},
    };
    // clang-format on

    std::map<std::tuple<bool, RunError, bool, OutputState, bool, bool>, int> covered;
    // The first row, for example, gives 1 x 5 x 2 x 2 x 2 x 2 = 80 combinations, and the two rows
    // that never started make up half of the 320.
    for (const Case& c : cases)
        for (bool started : c.started)
            for (RunError error : c.error)
                for (bool retryPass : c.retryPass)
                    for (OutputState output : c.output)
                        for (bool stopped : c.stopped)
                            for (bool stalled : c.stalled) {
                                // Only the first six facts are given; the signal, the exit status
                                // and the output check keep their defaults and have a test of
                                // their own.
                                const RunVerdict got = VerdictOf({started, error, retryPass, output, stopped, stalled});
                                EXPECT_EQ(got, c.verdict)
                                    << c.situation << ": error " << int(error) << ", retry " << retryPass << ", output "
                                    << int(output) << ", stopped " << stopped << ", stalled " << stalled << "; got end "
                                    << int(got.end) << " text " << (got.rowText ? got.rowText : "(kept)") << " remove "
                                    << got.removeOutput;
                                // operator[] starts a new key at zero, so a combination met once
                                // ends at 1 and one met by two rows at 2.
                                ++covered[{started, error, retryPass, output, stopped, stalled}];
                            }
    // The table names every combination once: 2 x 5 x 2 x 4 x 2 x 2.
    EXPECT_EQ(covered.size(), 320u);
    // The size alone would miss an overlap: a doubled combination adds no key, only a higher
    // count.
    for (const auto& [facts, count] : covered) EXPECT_EQ(count, 1) << "a combination is in two rows";
}

TEST(RunVerdict, AnEncoderThatDidNotEndWellOrLeftAnOutputNotWholeHasFailed)
{
    // A run that wrote its output without an error line, but whose encoder was killed from outside,
    // stopped with a status of its own, or left an output the check found not whole.
    struct Ending {
        const char* how;
        int outsideSignal, exitStatus;
        bool checkFailed;
    } endings[] = {
        {"killed from outside", 9, 0, false},
        {"ended by SIGTERM from outside", 15, 0, false},
        {"stopped with status 3", 0, 3, false},
        {"output check failed", 0, 0, true},
    };
    for (const Ending& e : endings) {
        // Written is the telling case, since without the bad ending such a run would be Done.
        // Missing shows that the row's text then turns to "Failed" on the first attempt already.
        for (OutputState output : {OutputState::Written, OutputState::Missing}) {
            RunFacts facts{true,  RunError::None,  false,        output,       false,
                           false, e.outsideSignal, e.exitStatus, e.checkFailed};
            // The first attempt's failure asks for the other mode; what it wrote goes.
            EXPECT_EQ(VerdictOf(facts),
                      (RunVerdict{RunEnd::RetryOtherMode, output == OutputState::Written ? Keeps : "Failed", true}))
                << e.how;
            // The same facts object is changed step by step, so from here on the cases are those
            // of the second pass.
            facts.retryPass = true;
            EXPECT_EQ(VerdictOf(facts), (RunVerdict{RunEnd::Failed, "Failed", true})) << e.how;

            // Stop and the watchdog keep their own verdicts: their ending is ours.
            facts.stoppedByUser = true;
            EXPECT_EQ(VerdictOf(facts).end, RunEnd::Aborted) << e.how;
            // Cleared before stalled is set, because a run with both facts is Aborted and the
            // watchdog's verdict would not show.
            facts.stoppedByUser = false;
            facts.stalled = true;
            EXPECT_EQ(VerdictOf(facts).end, RunEnd::Stalled) << e.how;
        }
    }

    // Only a run that is "Done" but for its output waits for the check.
    const RunFacts whole{true, RunError::None, false, OutputState::Written, false, false};
    EXPECT_TRUE(AwaitsOutputCheck(whole));
    RunFacts facts = whole;
    facts.checkFailed = true;
    EXPECT_TRUE(AwaitsOutputCheck(facts));
    for (const auto& change : std::vector<std::function<void(RunFacts&)>>{
             [](RunFacts& f) { f.outsideSignal = 9; }, [](RunFacts& f) { f.exitStatus = 1; },
             [](RunFacts& f) { f.error = RunError::ErrorLine; }, [](RunFacts& f) { f.stalled = true; },
             [](RunFacts& f) { f.stoppedByUser = true; }, [](RunFacts& f) { f.output = OutputState::Empty; }}) {
        // Starts from the whole run again, so each change is judged alone and the failed check set
        // above is gone.
        facts = whole;
        change(facts);
        EXPECT_FALSE(AwaitsOutputCheck(facts));
    }
}

TEST(InputModes, FirstModeFromTheSourceAndOneRetry)
{
    using M = InputMode;
    // The extension decides, in either letter case, and it is what follows the last dot of the
    // file name: a.mov.rm counts as rm, and the dot in the folder /in.rm does not count for clip.
    // The avi file and the one without an extension start Direct and retry Tolerant.
    struct Case {
        const char* source;
        std::vector<InputMode> modes;
    } cases[] = {
        {"/in/a.rm", {M::Tolerant, M::Direct}},     {"/in/a.RMVB", {M::Tolerant, M::Direct}},
        {"/in/a.ram", {M::Tolerant, M::Direct}},    {"/in/a.ra", {M::Tolerant, M::Direct}},
        {"/in/a.mov", {M::Direct, M::QuickTime}},   {"/in/a.MOV", {M::Direct, M::QuickTime}},
        {"/in/a.avi", {M::Direct, M::Tolerant}},    {"/in/noext", {M::Direct, M::Tolerant}},
        {"/in/a.mov.rm", {M::Tolerant, M::Direct}}, {"/in.rm/clip", {M::Direct, M::Tolerant}},
    };
    for (const Case& c : cases) EXPECT_EQ(InputModesOf(c.source), c.modes) << c.source;
}

// Each NextStallWatch call takes the previous watch and returns the next, so the caller has to
// keep the result. With the counts none, 5, 5, 5 the unchanged ticks go 0, 0, 1, 2: the first 5
// has nothing to be compared with.
TEST(StallWatch, EndsOnTheTickThatReachesTheLimitAndNeverBeforeAFrameCount)
{
    using Frames = std::optional<std::string>;
    const Frames none;
    struct Case {
        const char* situation;
        // An unset optional means that no count is known yet, which is not the same as an empty
        // text.
        std::vector<Frames> ticks;  // the run's frame count at each tick
        std::vector<int> counts;  // the unchanged ticks after each
    } cases[] = {
        {"no frame count at all", {none, none, none, none}, {0, 0, 0, 0}},
        {"first count starts the comparison", {none, Frames("5"), Frames("5"), Frames("5")}, {0, 0, 1, 2}},
        {"a change starts again", {Frames("5"), Frames("5"), Frames("6"), Frames("6")}, {0, 1, 0, 1}},
        {"an empty count is a count", {Frames(""), Frames("")}, {0, 1}},
    };
    for (const Case& c : cases) {
        StallWatch watch;
        std::vector<int> counts;
        for (const Frames& frames : c.ticks) {
            watch = NextStallWatch(watch, frames);
            counts.push_back(watch.unchangedTicks);
        }
        EXPECT_EQ(counts, c.counts) << c.situation;
        EXPECT_EQ(watch.ticks, static_cast<int>(c.ticks.size())) << c.situation;
    }

    StallWatch watch;
    std::vector<bool> ends;
    for (int tick = 0; tick < 11; ++tick) {
        watch = NextStallWatch(watch, Frames("9"));
        // Over the eleven ticks the unchanged count runs from 0 to 10, and only at 8 is the answer
        // true. At 9 and 10 it is false again, so the encoder is ended once and not on each later
        // tick.
        ends.push_back(EndsStalledEncoder(watch, 8));
    }
    // The first tick only sees the count; eight more reach the limit, once.
    EXPECT_EQ(ends, (std::vector<bool>{false, false, false, false, false, false, false, false, true, false, false}));
}

TEST(KeepOrRemove, OnlyAFileTheRunCreatedReplacedOrChangedGoes)
{
    const FileStamp none;
    const FileStamp users{true, 1, 100, 5, 1000, 1000};
    // Three copies that each differ from the user's file in one field, so size, time and inode
    // each have to show a change alone.
    FileStamp grown = users, touched = users, replaced = users;
    grown.bytes = 9;
    touched.modifiedNs = 2000;
    replaced.inode = 101;
    struct Case {
        const char* situation;
        FileStamp before, now;
        // The expected answer of WrittenSince: true means the file is the run's to remove. A file
        // that is gone gives false, as nothing is left to remove.
        bool goes;
    } cases[] = {
        {"nothing before, nothing now", none, none, false},  {"nothing before, a file now", none, users, true},
        {"the user's file, untouched", users, users, false}, {"the user's file, written to", users, grown, true},
        {"the user's file, touched", users, touched, true},  {"the user's file, replaced", users, replaced, true},
        {"the user's file, gone", users, none, false},
    };
    for (const Case& c : cases) EXPECT_EQ(WrittenSince(c.before, c.now), c.goes) << c.situation;
}

}  // namespace
}  // namespace core
