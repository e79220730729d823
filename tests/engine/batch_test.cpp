// Whole batches: the rows, the retry in the other input mode, the messages, Stop, the watchdog,
// and that nothing started by the engine outlives it.
#include <gtest/gtest.h>

#include "fake_conversion_host.h"
#include "other_programs_encoder.h"
#include "platform/process.h"
#include "test_os.h"

namespace enginetest {
namespace {

const std::string GoodRun = GoodStart() + "output 400\n";
// The first line is not the "Input #0" that other scripts print for an opened input, and the stall
// keeps the fake encoder from ending by itself. The engine has to judge the run from that line and
// end it. Without a mode prefix, the script fails the same way in both attempts.
const std::string BadFirstLine = "print garbage\nstall\n";

// The source's extension picks the pair of input modes, whatever its case: "a.RMVB" runs as ds and
// then direct, "a.MOV" as direct and then qt. A name with another extension, or with none, gets
// direct and then ds.
TEST(BatchDriver, RetryOrderOfInputModes)
{
    struct Case {
        const char* file;
        std::vector<std::string> modes;
    } cases[] = {
        {"a.rm", {"ds", "direct"}},  {"a.RMVB", {"ds", "direct"}}, {"a.ram", {"ds", "direct"}},
        {"a.ra", {"ds", "direct"}},  {"a.mov", {"direct", "qt"}},  {"a.MOV", {"direct", "qt"}},
        {"a.avi", {"direct", "ds"}}, {"noext", {"direct", "ds"}},
    };
    for (const Case& c : cases) {
        FakeHost window;
        // AddRow returns the path of the row's source. The tests use it as the key to the encoder
        // starts recorded for that row, through ModesOf, StartsOf and Started.
        const std::string source = window.AddRow(c.file, BadFirstLine);
        window.ConvertAll();
        // Both attempts fail; there is no third.
        EXPECT_EQ(ModesOf(source), c.modes) << c.file;
        EXPECT_EQ(window.Progress(0), "Failed") << c.file;
        // The first value written to the progress cell is the empty one, so a status left from an
        // earlier batch is gone before this one reports anything.
        EXPECT_EQ(window.rows.History(0, core::ProgressColumn).front(), "") << c.file;
        const auto history = window.rows.History(0, core::ProgressColumn);
        EXPECT_NE(std::find(history.begin(), history.end(), "Re-scan"), history.end()) << c.file;
    }
}

TEST(BatchDriver, RescanShowsTheSecondRunsOutcome)
{
    FakeHost window;
    const std::string source = window.AddRow("clip.rmvb", "ds:print garbage\nds:stall\n" + GoodRun);
    window.ConvertAll();
    EXPECT_EQ(ModesOf(source), (std::vector<std::string>{"ds", "direct"}));
    const auto history = window.rows.History(0, core::ProgressColumn);
    ASSERT_GE(history.size(), 3u);
    EXPECT_EQ(history[history.size() - 3], "Re-scan");
    EXPECT_EQ(history.back(), "Done");
    EXPECT_TRUE(fs::exists(window.folder.OutputOf("clip", "avi")));
    EXPECT_EQ(window.prompt.Texts(), std::vector<std::string>{"All Conversion Jobs Done!"});
    ASSERT_TRUE(window.lastEnd);
    EXPECT_TRUE(window.lastEnd->ranToEnd);
    EXPECT_EQ(window.lastEnd->jobsFinished, 1);
    EXPECT_EQ(window.lastEnd->jobsDone, 1);
    EXPECT_EQ(window.outcomes.at(window.rows.IdOf(0)).status, "Done");
    EXPECT_FALSE(window.engine.SingleLane().retryPass);
}

TEST(BatchDriver, ConvertsCheckedRowsSkipsTheRestAndEnds)
{
    FakeHost window;
    const std::string first = window.AddRow("one.rm", GoodRun, " MP4 ");
    const std::string unchecked = window.AddRow("two.rm", GoodRun);
    const std::string vanished = window.AddRow("three.rm", GoodRun);
    const std::string last = window.AddRow("four.rm", GoodRun, "mp3");
    window.rows.rows[1].checked = false;
    fs::remove(vanished);
    window.rows.rows[2].subItems[core::ProgressColumn] = "old";
    window.ConvertAll();

    EXPECT_EQ(window.Progress(0), "Done");
    EXPECT_EQ(window.Progress(1), "");
    EXPECT_EQ(window.Progress(2), "");  // emptied at the start, then left alone
    EXPECT_EQ(window.Progress(3), "Done");
    EXPECT_TRUE(fs::exists(window.folder.OutputOf("one", "mp4")));
    EXPECT_TRUE(fs::exists(window.folder.OutputOf("four", "mp3")));
    EXPECT_EQ(StartsOf(unchecked).size(), 0u);
    EXPECT_EQ(window.prompt.Texts(), std::vector<std::string>{"All Conversion Jobs Done!"});
    EXPECT_EQ(window.prompt.asked[0].caption, "Information");
    // The end steps: everything switched back on, nothing pending.
    EXPECT_TRUE(window.convertNowButton.Enabled());
    EXPECT_TRUE(window.addFileButton.Enabled());
    EXPECT_TRUE(window.autoOpenMenuItem.Enabled());
    EXPECT_EQ(window.unlocks, 1);
    EXPECT_GE(window.locks, 1);
    EXPECT_FALSE(window.engine.Running());
    EXPECT_EQ(window.countdowns, 0);
}

// Each source as the batch reaches it: a gone one is passed over with its row left empty, and
// one that no encoder could read fails at once without an encoder, in both modes of the batch.
TEST(BatchDriver, ASourceThatCannotBeConvertedNeverStartsTheEncoder)
{
    for (const int jobsAtATime : {1, 2}) {
        FakeHost window;
        if (jobsAtATime > 1) window.RunSideBySide(jobsAtATime);
        const std::string empty = window.AddRow("empty.rm", "");
        const std::string gone = window.AddRow("gone.rm", GoodRun);
        const std::string looped = window.AddRow("looped.rm", GoodRun);
        const std::string pipe = window.AddRow("pipe.rm", GoodRun);
        const std::string folder = window.AddRow("folder.rm", GoodRun);
        const std::string fine = window.AddRow("fine.rm", GoodRun);
        const std::string unticked = window.AddRow("unticked.rm", GoodRun);
        window.rows.rows[6].checked = false;
        fs::remove(gone);
        fs::remove(looped);
        if (!fakes::MakeSymlink(looped, looped)) GTEST_SKIP() << "this system makes no symbolic links here";
        fs::remove(pipe);
        if (!fakes::MakeFifo(pipe)) GTEST_SKIP() << "this system's file system has no named pipes";
        fs::remove(folder);
        fs::create_directory(folder);
        window.ConvertAll();

        struct Expected {
            std::string source, progress, reason;
        } expected[] = {
            {empty, "Failed", "the file is empty"},
            {gone, "", "the source file is gone"},
            {looped, "Failed", "the source cannot be read: too many levels of symbolic links"},
            {pipe, "Failed", "the source is not a regular file"},
            {folder, "Failed", "the source is a folder"},
            {fine, "Done", ""},
        };
        for (int row = 0; row < 6; ++row) {
            const Expected& e = expected[row];
            EXPECT_EQ(window.Progress(row), e.progress) << e.source << " at " << jobsAtATime;
            const core::JobNotes notes = window.engine.NotesOf(window.rows.IdOf(row));
            EXPECT_EQ(notes.source, e.source);
            EXPECT_EQ(core::ReasonTextOf(window.Progress(row), notes), e.reason) << e.source;
            EXPECT_EQ(core::PassedOver(notes), e.source == gone) << e.source;
        }
        for (const std::string& source : {empty, gone, looped, folder, unticked})
            EXPECT_EQ(StartsOf(source).size(), 0u) << source << " at " << jobsAtATime;
        EXPECT_EQ(StartsOf(fine).size(), 1u);
        // Names claimed for the jobs that never ran leave nothing behind.
        std::vector<std::string> outputs;
        for (const auto& entry : fs::directory_iterator(window.folder.OutputFolder()))
            outputs.push_back(entry.path().filename().string());
        EXPECT_EQ(outputs, std::vector<std::string>{"fine.avi"}) << jobsAtATime;
        // An unticked row is not passed over in that sense: the batch notes nothing of it.
        EXPECT_TRUE(window.engine.NotesOf(window.rows.IdOf(6)).source.empty());
        EXPECT_EQ(window.finishedJobs.size(), 7u);
        EXPECT_EQ(window.prompt.Texts(), std::vector<std::string>{"All Conversion Jobs Done!"});
    }
}

TEST(BatchDriver, ASourceThatGoesWhileTheEncoderReadsItIsTheReasonAndNotRetried)
{
    FakeHost window;
    const std::string source =
        window.AddRow("pulled.rm", "print Input #0, x\nsleep 300\nprint error: cannot read input: I/O error\n");
    window.ConvertAll([&] {
        if (Started(source) && fs::exists(source)) fs::remove(source);
    });
    EXPECT_EQ(StartsOf(source).size(), 1u) << "a retry of a source that is gone";
    EXPECT_EQ(window.Progress(0), "Failed");
    const core::JobNotes notes = window.engine.NotesOf(window.rows.IdOf(0));
    EXPECT_EQ(core::ReasonTextOf("Failed", notes), "the source file is gone");
    EXPECT_FALSE(core::PassedOver(notes));
    EXPECT_EQ(notes.lastErrorLine, "error: cannot read input: I/O error");  // the encoder's own word stays
}

TEST(BatchDriver, MessagesForNothingToConvert)
{
    FakeHost empty;
    empty.ConvertAll();
    EXPECT_EQ(empty.prompt.Texts(), std::vector<std::string>{"There is no file to convert!"});
    EXPECT_EQ(empty.unlocks, 1);
    ASSERT_TRUE(empty.lastEnd);
    EXPECT_FALSE(empty.lastEnd->ranToEnd);  // its one message is not the end message

    FakeHost unchecked;
    unchecked.AddRow("a.rm", GoodRun);
    unchecked.rows.rows[0].checked = false;
    unchecked.rows.rows[0].subItems[core::ProgressColumn] = "Done";
    unchecked.ConvertAll();
    EXPECT_EQ(unchecked.prompt.Texts(),
              std::vector<std::string>{"Please check the checkbox of the file you want to convert!"});
    EXPECT_EQ(unchecked.locks, 0);
    EXPECT_EQ(unchecked.Progress(0), "Done");  // untouched

    FakeHost missing;
    const std::string source = missing.AddRow("a.rm", GoodRun);
    missing.filesMissing = true;
    missing.ConvertAll();
    EXPECT_TRUE(missing.prompt.asked.empty());  // the check says so itself
    EXPECT_EQ(missing.unlocks, 0);  // no end steps
    EXPECT_EQ(StartsOf(source).size(), 0u);
}

TEST(BatchDriver, OutputFolderErrorStopsTheBatchAndTellsWhy)
{
    FakeHost window;
    window.AddRow("a.rm", GoodRun);
    window.AddRow("b.rm", GoodRun);
    const std::string message =
        "Fail to create directory. Please choose a different directory \n\rand give the directory a new name";
    window.builder.folderError = message;
    window.ConvertAll();
    EXPECT_EQ(window.prompt.Texts(), std::vector<std::string>{message});
    EXPECT_EQ(window.unlocks, 2);  // once for the error, once in the end steps
    EXPECT_TRUE(window.convertNowButton.Enabled());
    EXPECT_EQ(window.Progress(0), "");
    EXPECT_EQ(window.Progress(1), "");
    EXPECT_EQ(window.builder.calls.size(), 1u);
}

TEST(BatchDriver, CallsAreBuiltOnTheBatchsThreadAndEveryOutputNameIsClaimed)
{
    // One job at a time, as the window's default: a job of the batch that would write under the
    // name another job of it has just written takes the next name, overwriting allowed or not.
    FakeHost window;
    window.AddRow("a.rm", GoodRun);
    window.AddRow("a.avi", GoodRun);
    ASSERT_TRUE(window.JobOf(1).overwrite);
    window.ConvertAll();
    EXPECT_EQ(window.Progress(0), "Done");
    EXPECT_EQ(window.Progress(1), "Done");
    EXPECT_EQ(window.engine.NotesOf(window.rows.IdOf(0)).outputPath, window.folder.OutputOf("a", "avi"));
    EXPECT_EQ(window.engine.NotesOf(window.rows.IdOf(1)).outputPath, window.folder.OutputOf("a-1", "avi"));
    ASSERT_EQ(window.builder.calls.size(), 2u);
    for (const StandInBuilder::Call& call : window.builder.calls)
        EXPECT_NE(call.thread, std::this_thread::get_id()) << "a call was built on the host's thread";
}

TEST(BatchDriver, RowsTickedDuringTheBatchCountOnlyBeforeTheDriverPasses)
{
    FakeHost window;
    const std::string passed = window.AddRow("a.rm", GoodRun);
    window.AddRow("b.rm", "print Input #0, x\nsleep 400\noutput 10\n");
    const std::string later = window.AddRow("c.rm", GoodRun);
    window.rows.rows[0].checked = false;
    bool flipped = false;
    window.ConvertAll([&] {
        if (!flipped && window.engine.Running() && !window.startedJobs.empty() && window.startedJobs.back() == 1) {
            window.Tick(0, true);
            window.Tick(2, false);
            flipped = true;
        }
    });
    EXPECT_TRUE(flipped);
    EXPECT_EQ(StartsOf(passed).size(), 0u);
    EXPECT_EQ(StartsOf(later).size(), 0u);
    EXPECT_EQ(window.Progress(1), "Done");
}

TEST(BatchDriver, ShutdownHandOffOnlyAfterAStartedUnstoppedBatch)
{
    FakeHost converted;
    converted.AddRow("a.rm", GoodRun);
    converted.shutDownCheck.checked = true;
    converted.ConvertAll();
    EXPECT_EQ(converted.countdowns, 1);
    EXPECT_TRUE(converted.prompt.asked.empty());  // no end message
    ASSERT_TRUE(converted.lastEnd);
    EXPECT_TRUE(converted.lastEnd->ranToEnd);  // and yet the end message gives way to the countdown

    FakeHost nothingStarted;
    const std::string gone = nothingStarted.AddRow("a.rm", GoodRun);
    fs::remove(gone);
    nothingStarted.shutDownCheck.checked = true;
    nothingStarted.ConvertAll();
    EXPECT_EQ(nothingStarted.countdowns, 0);

    FakeHost stopped;
    stopped.AddRow("a.rm", "print Input #0, x\nstall\n");
    stopped.shutDownCheck.checked = true;
    stopped.ConvertAll([&] {
        if (stopped.engine.Running() && !StartsOf(stopped.rows.rows[0].caption).empty())
            stopped.StopConvertButtonClick();
    });
    EXPECT_EQ(stopped.countdowns, 0);
    EXPECT_FALSE(stopped.engine.StopPending());  // cleared as the very last end step
}

// The fake encoder has started on this script and is running.

TEST(BatchDriver, AnOutputThatCannotBeWrittenFailsItsJobAloneWithTheReason)
{
    FakeHost window;
    const std::string unwritable = window.AddRow("long.rm", GoodRun);
    const std::string fine = window.AddRow("fine.rm", GoodRun);
    // The error is keyed by the output's base name, so it hits "long" and not "fine". Unlike
    // folderError, which ends the batch with a message box, it fails one job, is kept in that
    // job's notes, and the next row still runs.
    window.builder.nameErrors["long"] = "the output name is too long";
    window.ConvertAll();
    EXPECT_EQ(window.Progress(0), "Failed");
    EXPECT_EQ(StartsOf(unwritable).size(), 0u) << "no encoder for an output that cannot be written";
    const core::JobNotes notes = window.engine.NotesOf(0);
    EXPECT_EQ(core::ReasonTextOf(window.Progress(0), notes), "the output name is too long");
    EXPECT_EQ(notes.source, unwritable);
    EXPECT_EQ(window.Progress(1), "Done");
    EXPECT_EQ(StartsOf(fine).size(), 1u);
    EXPECT_EQ(window.prompt.Texts(), std::vector<std::string>{"All Conversion Jobs Done!"});
}

TEST(BatchDriver, AnOutputThatCannotBeWrittenForTheRetryFailsTheJob)
{
    // The folder stops taking files between the two attempts: what the first wrote goes, and the
    // job fails with the reason instead of retrying.
    FakeHost window;
    const std::string source = window.AddRow("movie.rm", "print Input #0, x\noutput 70\nprint error: broken\nstall\n");
    bool armed = false;
    window.ConvertAll([&] {
        // The error is set only after the first encoder has started, when the builder has already
        // accepted the output for that attempt. Set any earlier, it would fail the job before a
        // first run, and there would be no partial file to remove.
        if (!armed && Started(source)) {
            window.builder.nameErrors["movie"] = "cannot write into /out: read-only file system";
            armed = true;
        }
    });
    // A single mode: the output is checked again before the retry, and no second encoder is
    // started for it.
    EXPECT_EQ(ModesOf(source), std::vector<std::string>{"ds"});
    EXPECT_EQ(window.Progress(0), "Failed");
    EXPECT_EQ(core::ReasonTextOf("Failed", window.engine.NotesOf(0)), "cannot write into /out: read-only file system");
    EXPECT_FALSE(fs::exists(window.folder.OutputOf("movie", "avi")));
}

TEST(BatchDriver, AFileTheSystemWouldNotReadOrWriteFailsWithItsCause)
{
    // The other input mode reads the source anew but writes where the first did: an output the
    // system refused is not tried again, a source it could not read is.
    struct Case {
        const char* errorLine;
        std::vector<std::string> modes;
        const char* reason;
    } cases[] = {
        {"error: cannot write the output: no space left on the device [ENOSPC]",
         {"ds"},
         "no space left on the output's disk"},
        {"error: cannot write the output: file too large [EFBIG]",
         {"ds"},
         "the output is too large for its disk or the file size limit"},
        {"error: cannot read input: input/output error [EIO]",
         {"ds", "direct"},
         "the source cannot be read: I/O error"},
    };
    for (const Case& c : cases) {
        FakeHost window;
        const std::string source =
            window.AddRow("movie.rm", GoodStart() + "output 70\nprint " + c.errorLine + "\nstall\n");
        window.ConvertAll();
        EXPECT_EQ(ModesOf(source), c.modes) << c.errorLine;
        EXPECT_EQ(window.Progress(0), "Failed") << c.errorLine;
        EXPECT_EQ(core::ReasonTextOf("Failed", window.engine.NotesOf(0)), c.reason) << c.errorLine;
        EXPECT_FALSE(fs::exists(window.folder.OutputOf("movie", "avi"))) << c.errorLine;
    }
}

TEST(BatchDriver, AnErrorLineThatAReadCutIsReadWholeForItsCause)
{
    // The runner reads at most 255 bytes at a time: a long line before the error line leaves the
    // error's cause, at its end, to the next read.
    const std::string longLine(240, 'x');
    FakeHost window;
    const std::string source =
        window.AddRow("movie.rm",
                      GoodStart() + "sleep 50\nprint " + longLine +
                          "\\r\\nerror: cannot write the output: no space left on the device [ENOSPC]\nstall\n");
    window.ConvertAll();
    EXPECT_EQ(ModesOf(source), std::vector<std::string>{"ds"});
    const core::JobNotes notes = window.engine.NotesOf(0);
    EXPECT_EQ(notes.lastErrorLine, "error: cannot write the output: no space left on the device [ENOSPC]");
    EXPECT_EQ(core::ReasonTextOf("Failed", notes), "no space left on the output's disk");
}

TEST(StopAndWatchdog, StopWithOkEndsTheBatch)
{
    for (const bool withOutput : {true, false}) {
        FakeHost window;
        const std::string running =
            window.AddRow("a.rm", std::string("print Input #0, x\n") + (withOutput ? "output 10\n" : "") + "stall\n");
        const std::string next = window.AddRow("b.rm", GoodRun);
        bool pressed = false;
        // With an output, Stop comes once the encoder has written it: on a busy machine the encoder
        // may still be on its way there when it has started.
        const std::string output = window.folder.OutputOf("a", "avi");
        window.ConvertAll([&] {
            if (!pressed && Started(running) && (!withOutput || fs::exists(output))) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                window.StopConvertButtonClick();
                pressed = true;
            }
        });
        const auto& box = window.prompt.asked.at(0);
        EXPECT_EQ(box.text, "Stop all the file conversions?");
        EXPECT_EQ(box.caption, "Confirm");
        EXPECT_EQ(box.buttons, core::PromptButtons::OkCancel);
        EXPECT_EQ(box.icon, core::PromptIcon::Question);
        EXPECT_EQ(window.prompt.asked.size(), 1u);  // no "All Conversion Jobs Done!"
        ASSERT_TRUE(window.lastEnd);
        EXPECT_TRUE(window.lastEnd->stopped);
        EXPECT_FALSE(window.lastEnd->ranToEnd);
        EXPECT_EQ(window.Progress(0), withOutput ? "Aborted" : "Failed");
        // The stop request came before the encoder ended: no retry, no next row.
        EXPECT_EQ(StartsOf(running).size(), 1u);
        EXPECT_EQ(StartsOf(next).size(), 0u);
        EXPECT_EQ(window.Progress(1), "");
        EXPECT_TRUE(ProcessGone(StartsOf(running)[0].pid));
        EXPECT_EQ(window.progressBar.position, 0);
        EXPECT_TRUE(window.convertNowButton.Enabled());
        // No broken file stays, and the size shown was the removed file's.
        EXPECT_FALSE(fs::exists(window.folder.OutputOf("a", "avi")));
        if (withOutput) {
            EXPECT_EQ(window.outputSizePanel.text, "");
        }
    }
}

TEST(StopAndWatchdog, StopKeepsAFileOfTheUsersThatTheRunHadNotWritten)
{
    // The output's name is that of a file the user already has; the encoder is stopped before it
    // writes anything, while the one of an earlier job had finished.
    FakeHost window;
    window.AddRow("done.rm", GoodRun);
    // No output line in this script, so the file that lies under the output's name is not this
    // run's work.
    const std::string running = window.AddRow("a.rm", "print Input #0, x\nstall\n");
    const std::string users = window.folder.OutputOf("a", "avi");
    std::ofstream(users) << "the user's own file";
    bool pressed = false;
    window.ConvertAll([&] {
        if (!pressed && Started(running)) {
            window.StopConvertButtonClick();
            pressed = true;
        }
    });
    // "Aborted" although this run wrote nothing: a file under the output's name is enough for the
    // status. Whether that file is removed is a separate question, which depends on the run having
    // written it.
    EXPECT_EQ(window.Progress(1), "Aborted");
    std::ifstream kept(users);
    std::string content;
    std::getline(kept, content);
    // Compares the content and not just the existence, since a file that was emptied or written
    // anew would still exist.
    EXPECT_EQ(content, "the user's own file");
    EXPECT_EQ(window.Progress(0), "Done");
    EXPECT_TRUE(fs::exists(window.folder.OutputOf("done", "avi")));
}

TEST(StopAndWatchdog, StopWithCancelChangesNothing)
{
    FakeHost window;
    window.prompt.answers["Stop all the file conversions?"] = core::PromptAnswer::Cancel;
    // The sleep leaves the encoder running while the question is asked and declined; the output
    // comes only afterwards, so "Done" shows that the run really went on.
    const std::string source = window.AddRow("a.rm", "print Input #0, x\nsleep 300\noutput 10\n");
    bool pressed = false;
    window.ConvertAll([&] {
        if (!pressed && Started(source)) {
            window.StopConvertButtonClick();
            pressed = true;
        }
    });
    EXPECT_TRUE(pressed);
    EXPECT_EQ(window.Progress(0), "Done");
    EXPECT_EQ(window.prompt.Texts(),
              (std::vector<std::string>{"Stop all the file conversions?", "All Conversion Jobs Done!"}));
}

TEST(StopAndWatchdog, StopOutsideARunAsksNothing)
{
    FakeHost window;
    window.StopConvertButtonClick();
    EXPECT_TRUE(window.prompt.asked.empty());
    EXPECT_FALSE(window.engine.StopPending());
}

TEST(StopAndWatchdog, StalledEncoderIsEndedAfterEightUnchangedTicks)
{
    const std::string frames = "print frame=1 fps=1 size=1kB time=1.00 b\nsleep 150\nprint frame=2 fps=1 time=2.00 b\n";
    struct Case {
        const char* situation;
        std::string tail;
        bool output;
    } cases[] = {
        {"stops reporting, output written", "output 50\nstall\n", true},
        {"keeps reporting the same count, no output",
         "print frame=2 fps=1 b\nsleep 100\nprint frame=2 fps=1 b\nstall\n", false},
    };
    for (const Case& c : cases) {
        FakeHost window;
        const std::string source = window.AddRow("a.avi", "print Input #0, x\n" + frames + c.tail);
        window.ConvertAll();
        const auto starts = StartsOf(source);
        EXPECT_EQ(window.engine.SingleLane().watchdog.unchangedTicks, 8) << c.situation;
        EXPECT_EQ(window.engine.SingleLane().watchdog.lastSeen, std::optional<std::string>("2")) << c.situation;
        EXPECT_EQ(window.rows.History(0, core::ProgressColumn).back(), "Failed") << c.situation;
        for (const EncoderStart& start : starts) EXPECT_TRUE(ProcessGone(start.pid)) << c.situation;
        if (c.output) {
            // A non-empty output is the job's result: no retry.
            EXPECT_EQ(starts.size(), 1u) << c.situation;
        } else {
            // No output: the other input mode is tried, and stalls too.
            EXPECT_EQ(ModesOf(source), (std::vector<std::string>{"direct", "ds"})) << c.situation;
        }
    }
}

TEST(StopAndWatchdog, EncoderThatReportsNoFramesNeverStalls)
{
    // An audio output: size and time reports only, for well over eight watchdog intervals.
    std::string script = "print Input #0, x\nprint   Duration: 00:00:20.00, start\n";
    for (int second = 1; second <= 16; ++second)
        script += "print size=" + std::to_string(second) + "kB time=" + std::to_string(second) + ".00 b\nsleep 100\n";
    FakeHost window;
    const std::string source = window.AddRow("song.ra", script + "output 64\n", "MP3");
    window.ConvertAll();
    EXPECT_GE(window.engine.SingleLane().watchdog.ticks, 12);
    EXPECT_EQ(window.Progress(0), "Done");
    EXPECT_EQ(StartsOf(source).size(), 1u);
}

TEST(StopAndWatchdog, EndOnlyTheEncoderTheBatchStarted)
{
    for (const bool byWatchdog : {false, true}) {
        FakeHost window;  // one job at a time, as the window's default
        fakes::OtherProgramsEncoder other;
        ASSERT_TRUE(other.Started());

        const std::string running =
            window.AddRow("a.rm", "print Input #0, x\nprint frame=1 fps=1 b\noutput 10\nstall\n");
        bool pressed = false;
        const std::string output = window.folder.OutputOf("a", "avi");
        window.ConvertAll([&] {
            // Stop once the encoder has written its output, which makes the stopped job "Aborted".
            if (!byWatchdog && !pressed && Started(running) && fs::exists(output)) {
                window.StopConvertButtonClick();
                pressed = true;
            }
        });
        const auto starts = StartsOf(running);
        ASSERT_FALSE(starts.empty());
        if (!byWatchdog) {
            EXPECT_EQ(starts.size(), 1u) << "a stopped job was retried";
        }
        for (const EncoderStart& start : starts) EXPECT_TRUE(ProcessGone(start.pid)) << byWatchdog;
        EXPECT_EQ(window.Progress(0), byWatchdog ? "Failed" : "Aborted") << byWatchdog;
        if (byWatchdog) {
            EXPECT_EQ(window.engine.SingleLane().watchdog.unchangedTicks, 8);
        }
        EXPECT_TRUE(other.Running()) << "another program's encoder was ended, by watchdog: " << byWatchdog;
    }
}

TEST(StopAndWatchdog, AStopAfterTheLastRunDoesNotReachTheNextBatch)
{
    FakeHost window;
    // The output comes late: the run waits for its encoder, where a Stop left over would end it.
    const std::string source = window.AddRow("a.rm", GoodStart() + "sleep 300\noutput 400\n");
    bool pressed = false;
    // The job has ended, the batch not yet: its host is taking the batch's end.
    window.batchEnded = [&] {
        if (!pressed && !window.finishedJobs.empty() && window.engine.Running()) {
            window.StopConvertButtonClick();
            pressed = true;
        }
    };
    window.ConvertAll();
    ASSERT_TRUE(pressed);
    window.batchEnded = {};
    // Without the first output, so that only a whole second run makes "Done".
    fs::remove(window.folder.OutputOf("a", "avi"));
    window.ConvertAll();
    EXPECT_EQ(window.Progress(0), "Done");
    EXPECT_EQ(StartsOf(source).size(), 2u) << "one run a batch";
}

TEST(NoLostData, AFileTheFailedRunDidNotWriteIsKept)
{
    // Overwrite on: the output's name is that of a file the user already has, and the encoder
    // fails before writing in both modes.
    FakeHost window;
    window.AddRow("movie.rm", BadFirstLine);
    const std::string users = window.folder.OutputOf("movie", "avi");
    std::ofstream(users) << "the user's own file";
    window.ConvertAll();
    // Stops the test if the file is gone, so that a deleted file is reported as such and not as a
    // wrong content.
    ASSERT_TRUE(fs::exists(users));
    std::ifstream kept(users);
    std::string content;
    std::getline(kept, content);
    EXPECT_EQ(content, "the user's own file");
}

TEST(NoLostData, WhatTheFailedRunWroteIsRemovedBeforeTheRetry)
{
    FakeHost window;
    const std::string source = window.AddRow("movie.rm",
                                             "ds:print Input #0, x\nds:output 70\nds:print error: broken\nds:stall\n"
                                             "direct:print garbage\ndirect:stall\n");
    const std::string output = window.folder.OutputOf("movie", "avi");
    std::ofstream(output) << "older";
    window.ConvertAll();
    EXPECT_EQ(ModesOf(source), (std::vector<std::string>{"ds", "direct"}));
    EXPECT_FALSE(fs::exists(output));
    EXPECT_EQ(window.Progress(0), "Failed");
}

TEST(NoLostData, ARetryAfterARunThatWroteKeepsItsOutput)
{
    // The failed attempt's file goes while the job still holds its name; the retry's file must be
    // the one that stays, at every "Jobs at a time" setting, also when it replaces a file of the
    // user's that the failed attempt had overwritten.
    struct Case {
        int jobsAtATime;
        bool usersFileThere;
    } cases[] = {{1, false}, {1, true}, {2, false}, {2, true}};
    std::string goodRetry;
    for (std::size_t at = 0, end = 0; (end = GoodRun.find('\n', at)) != std::string::npos; at = end + 1)
        goodRetry += "direct:" + GoodRun.substr(at, end + 1 - at);
    for (const Case& c : cases) {
        FakeHost window;
        window.RunSideBySide(c.jobsAtATime);
        const std::string source = window.AddRow(
            "movie.rm", "ds:print Input #0, x\nds:output 70\nds:print error: broken\nds:stall\n" + goodRetry);
        const std::string output = window.folder.OutputOf("movie", "avi");
        if (c.usersFileThere) std::ofstream(output) << "older";
        window.ConvertAll();
        const std::string situation =
            std::to_string(c.jobsAtATime) + (c.usersFileThere ? " at a time over a file" : " at a time");
        EXPECT_EQ(ModesOf(source), (std::vector<std::string>{"ds", "direct"})) << situation;
        EXPECT_EQ(window.Progress(0), "Done") << situation;
        ASSERT_TRUE(fs::exists(output)) << situation;
        EXPECT_EQ(fs::file_size(output), 400u) << situation;
        EXPECT_FALSE(fs::exists(window.folder.OutputOf("movie-1", "avi"))) << situation;
    }
}

TEST(NoLostData, WhatAFailedRetryWroteIsRemovedToo)
{
    // Both attempts write part of the output and then fail: no broken file stays under the name
    // of a converted one, while a file of the user's beside it is untouched.
    FakeHost window;
    // No mode prefixes, so both attempts open the input, write 70 bytes and then report an error;
    // the second attempt's file needs removing just like the first one's.
    const std::string source = window.AddRow(
        "movie.rm", "print Input #0, x\nprint   Duration: 00:00:02.00\noutput 70\nprint error: broken\nstall\n");
    const std::string users = window.folder.OutputOf("holiday", "avi");
    std::ofstream(users) << "the user's own file";
    window.ConvertAll();
    EXPECT_EQ(ModesOf(source), (std::vector<std::string>{"ds", "direct"}));
    EXPECT_EQ(window.Progress(0), "Failed");
    EXPECT_FALSE(fs::exists(window.folder.OutputOf("movie", "avi")));
    EXPECT_TRUE(fs::exists(users));
}

TEST(NoLostData, ARetryThatEndsOnAnyErrorFailsTheJobAndLeavesNoBrokenFile)
{
    // The retry's error is the job's end, whichever error it is, and what the retry wrote goes;
    // a retry that stalls before its first byte counts for nothing either.
    const std::string frames = "print frame=1 fps=1 b\n";
    struct Case {
        const char* situation;
        std::string retry;
    } cases[] = {
        {"input not opened", "direct:output 70\ndirect:print garbage\ndirect:stall\n"},
        {"unsupported input",
         "direct:print Input #0, x\ndirect:output 70\ndirect:print Unsupported codec\ndirect:stall\n"},
        {"stalled on an empty file", "direct:print Input #0, x\ndirect:output 0\ndirect:" + frames + "direct:stall\n"},
    };
    for (const Case& c : cases) {
        FakeHost window;
        const std::string source = window.AddRow("movie.rm", "ds:print garbage\nds:stall\n" + c.retry);
        window.ConvertAll();
        EXPECT_EQ(ModesOf(source), (std::vector<std::string>{"ds", "direct"})) << c.situation;
        EXPECT_EQ(window.Progress(0), "Failed") << c.situation;
        EXPECT_FALSE(fs::exists(window.folder.OutputOf("movie", "avi"))) << c.situation;
    }
}

TEST(NoOrphans, HostGoingAwayMidRunEndsEncoderAndWorkerAndLeavesNoBrokenFile)
{
    std::string script;
    int pid = 0;
    {
        FakeHost window;
        script = window.AddRow("a.rm", "print Input #0, x\noutput 70\nstall\n");
        const std::string users = window.folder.OutputOf("holiday", "avi");
        std::ofstream(users) << "the user's own file";
        window.engine.Start(window.Jobs());
        window.ServeUntil([&] { return Started(script) && fs::exists(window.folder.OutputOf("a", "avi")); }, {});
        pid = StartsOf(script).at(0).pid;
        window.engine.Shutdown();
        EXPECT_FALSE(window.engine.WorkerRunning());
        EXPECT_FALSE(fs::exists(window.folder.OutputOf("a", "avi")));
        EXPECT_TRUE(fs::exists(users));
    }
    EXPECT_TRUE(ProcessGone(pid));
}

TEST(NoOrphans, HostGoingAwayWhileTheWorkerWaitsForAMessageBox)
{
    FakeHost window;
    window.engine.Start(window.Jobs());
    // The worker is about to ask "There is no file to convert!"; the window never answers.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    window.engine.Shutdown();
    EXPECT_FALSE(window.engine.WorkerRunning());
    EXPECT_TRUE(window.prompt.asked.empty());
}

TEST(NoOrphans, SecondStartWhileAWorkerRunsIsIgnored)
{
    FakeHost window;
    const std::string source = window.AddRow("a.rm", "print Input #0, x\nsleep 200\noutput 10\n");
    int presses = 0;
    window.ConvertAll([&] {
        // Between the job's start and its end the worker runs for certain; once the job is over
        // the batch may end before a press, and a press then rightly starts the next batch.
        if (window.startedJobs.size() == 1 && window.finishedJobs.empty()) {
            window.engine.Start(window.Jobs());
            ++presses;
        }
    });
    EXPECT_GT(presses, 0);
    EXPECT_EQ(StartsOf(source).size(), 1u);
    EXPECT_EQ(window.prompt.Texts(), std::vector<std::string>{"All Conversion Jobs Done!"});
}

}  // namespace
}  // namespace enginetest
