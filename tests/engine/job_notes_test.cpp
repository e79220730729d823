// What the engine notes about each job for a later look: why it failed, what the encoder said, how
// long it took, the output check, and the end of a batch.
#include <gtest/gtest.h>

#include "core/job_outcome.h"
#include "fake_conversion_host.h"

namespace enginetest {
namespace {

using core::FailureReason;

// Each script is played through a whole batch, and the reason is then derived from the row's
// status together with the job's notes. The source is an .avi, so a failed first attempt is
// followed by a second one, and the reason must hold after both.
TEST(JobNotes, ReasonOfEachWayAJobEnds)
{
    // Printed first, this line makes the input count as opened, so the error after it is judged as
    // a decoding, codec or progress problem and not as an input that could not be read.
    const std::string opened = "print Input #0, rm, from 'x':\n";
    struct Case {
        const char* situation;
        std::string script;
        std::string status;
        FailureReason reason;
    } cases[] = {
        {"good run", GoodStart() + "output 400\n", "Done", FailureReason::None},
        {"input opens in neither mode", "print Invalid data found\nstall\n", "Failed", FailureReason::DamagedInput},
        {"decoding error in both modes", opened + "print decoding failed\nstall\n", "Failed",
         FailureReason::DamagedInput},
        {"codec unknown in both modes", opened + "print Unsupported codec for input stream\nstall\n", "Failed",
         FailureReason::UnsupportedInput},
        {"ends quietly without output", GoodStart(), "Failed", FailureReason::NoOutput},
        {"stalls in both modes", opened + "print frame=1 fps=1 b\nstall\n", "Failed", FailureReason::NoProgress},
    };
    for (const Case& c : cases) {
        FakeHost window;
        window.AddRow("a.avi", c.script);
        window.ConvertAll();
        const core::JobNotes notes = window.engine.NotesOf(0);
        EXPECT_EQ(window.Progress(0), c.status) << c.situation;
        EXPECT_EQ(core::ReasonOf(window.Progress(0), notes), c.reason) << c.situation;
        // Set for failed jobs too: it tells that the job is over, not that it went well.
        EXPECT_TRUE(notes.ended) << c.situation;
        EXPECT_EQ(notes.outputPath, window.folder.OutputOf("a", "avi")) << c.situation;
    }
}

TEST(JobNotes, EncoderThatCannotStart)
{
    FakeHost window;
    window.folder.RemoveEncoder();
    window.AddRow("a.avi", GoodStart());
    window.ConvertAll();
    EXPECT_EQ(window.Progress(0), "Failed");
    EXPECT_EQ(core::ReasonOf("Failed", window.engine.NotesOf(0)), FailureReason::EncoderNotStarted);
}

TEST(JobNotes, OutputFolderThatCannotBeWritten)
{
    FakeHost window;
    // A folder under a plain file can be written by nobody, not even by root.
    const std::string blocker = window.folder.Script("blocker", "");
    window.outputFolder = blocker + "/out";
    window.AddRow("a.avi", "print Input #0, x\nprint Error while opening file out.avi\nstall\n");
    window.ConvertAll();
    EXPECT_EQ(window.Progress(0), "Failed");
    EXPECT_EQ(core::ReasonOf("Failed", window.engine.NotesOf(0)), FailureReason::OutputFolderNotWritable);
}

TEST(JobNotes, StoppedJobWithoutOutputFailsStoppedByTheUser)
{
    FakeHost window;
    const std::string running = window.AddRow("a.rm", "print Input #0, x\nstall\n");
    bool pressed = false;
    window.ConvertAll([&] {
        if (!pressed && Started(running)) {
            window.StopConvertButtonClick();
            pressed = true;
        }
    });
    EXPECT_EQ(window.Progress(0), "Failed");
    // The encoder left no output here either, but the user's Stop takes precedence over the reason
    // NoOutput.
    EXPECT_EQ(core::ReasonOf("Failed", window.engine.NotesOf(0)), FailureReason::StoppedByUser);
}

TEST(JobNotes, LinesTimesAndSizeOfBothRuns)
{
    FakeHost window;
    // The tolerant mode fails; the direct retry gets halfway, then finishes.
    window.AddRow("a.rm", "ds:print garbage\nds:stall\n" + GoodStart("50.00") + "sleep 100\noutput 1234\n");
    window.ConvertAll();
    const core::JobNotes notes = window.engine.NotesOf(0);
    EXPECT_EQ(window.Progress(0), "Done");
    ASSERT_GE(notes.encoderLines.size(), 4u);
    EXPECT_EQ(notes.encoderLines.front(), "garbage");
    // rfind with position 0 can match only at the very start, so this asks whether the last line
    // begins with "frame=25".
    EXPECT_EQ(notes.encoderLines.back().rfind("frame=25", 0), 0u);
    EXPECT_DOUBLE_EQ(notes.encoderSeconds, 50.0);
    EXPECT_GT(notes.runSeconds, 0.09);
    // The total also covers the failed first attempt, so it must be larger than the time of the
    // last run.
    EXPECT_GT(notes.totalSeconds, notes.runSeconds);
    EXPECT_EQ(notes.outputBytes, 1234u);
    EXPECT_GT(core::SpeedOf(notes), 0);
    EXPECT_FALSE(notes.inputNotOpened);  // the facts are the latest run's
}

TEST(JobNotes, OnlyDoneOutputsAreCheckedAndTheBatchEndIsTold)
{
    FakeHost window;
    std::vector<std::vector<std::string>> checked;
    core::SourceRead read;
    int ended = 0;
    window.checkOutput = [&](const std::string& source, const std::string& output, const std::string& key,
                             const core::SourceRead& said) {
        checked.push_back({source, output, key});
        read = said;
        core::OutputCheck check;
        check.checked = true;
        check.problems = {core::OutputProblem::Longer};  // a note: the job stays "Done"
        return check;
    };
    window.batchEnded = [&] { ++ended; };
    // What the encoder says it read of the source reaches the check.
    const std::string good = window.AddRow(
        "good.rm",
        GoodStart() + "print Sound decoded: 6.020 s\nprint Source read: picture 6.040 s, sound 6.020 s\noutput 40\n",
        "MP4");
    window.AddRow("bad.rm", "print garbage\nstall\n");
    window.ConvertAll();
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_EQ(checked[0], (std::vector<std::string>{good, window.folder.OutputOf("good", "mp4"), "mp4"}));
    EXPECT_DOUBLE_EQ(read.soundSeconds, 6.02);
    EXPECT_DOUBLE_EQ(read.pictureSeconds, 6.04);
    EXPECT_EQ(window.Progress(0), "Done");
    EXPECT_EQ(core::OutputCheckText(window.engine.NotesOf(0).check), "longer than the source");
    EXPECT_FALSE(window.engine.NotesOf(1).check.checked);
    EXPECT_EQ(ended, 1);

    // A batch that starts no job is no batch to report.
    window.rows.rows.clear();
    window.ConvertAll();
    EXPECT_EQ(ended, 1);
}

TEST(JobNotes, FollowTheirRowWhenRowsAreRemovedAndReAdded)
{
    FakeHost window;
    window.AddRow("good.avi", GoodStart() + "output 40\n");
    const std::string bad = window.AddRow("bad.avi", "print garbage\nstall\n");
    window.AddRow("late.avi", GoodStart() + "output 40\n");
    window.ConvertAll();
    const int goodId = window.rows.IdOf(0), lateId = window.rows.IdOf(2);

    // The failed row goes and comes back at the end with the same source: a new row, a new job.
    window.rows.selected = 1;
    window.rows.RemoveSelected();
    window.rows.Append(bad, {"320 x 240", "25", "00:00:02", "AVI", "", ""});
    EXPECT_EQ(window.rows.RowOf(lateId), 1);
    EXPECT_NE(window.rows.IdOf(2), window.rows.IdOf(0));
    EXPECT_NE(window.rows.IdOf(2), lateId);
    EXPECT_EQ(window.rows.RowOf(window.rows.IdOf(2)), 2);
    EXPECT_EQ(window.engine.NotesOf(lateId).status, "Done");
    EXPECT_EQ(window.engine.NotesOf(window.rows.IdOf(2)).source, "");

    // A second batch of the re-added row alone writes into that row and notes it under its id.
    window.rows.SetChecked(0, false);
    window.rows.SetChecked(1, false);
    window.ConvertAll();
    EXPECT_EQ(window.Progress(0), "");
    EXPECT_EQ(window.Progress(1), "");
    EXPECT_EQ(window.Progress(2), "Failed");
    const auto notes = window.engine.NotesOfBatch();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes.begin()->first, window.rows.IdOf(2));
    EXPECT_EQ(notes.begin()->second.source, bad);
    EXPECT_EQ(window.engine.NotesOf(goodId).source, "");
}

TEST(JobNotes, CapturedLinesAreBounded)
{
    core::JobNotes notes;
    // Five lines too many, numbered from 0. The oldest ones, 0 to 4, must be dropped, which leaves
    // "5" in front and the latest lines at the end.
    for (std::size_t i = 0; i < core::MostEncoderLines + 5; ++i) core::AddEncoderLine(notes, std::to_string(i));
    EXPECT_EQ(notes.encoderLines.size(), core::MostEncoderLines);
    EXPECT_EQ(notes.encoderLines.front(), "5");
}

}  // namespace
}  // namespace enginetest
