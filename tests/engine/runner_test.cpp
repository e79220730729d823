// One run of the encoder: what it shows while it runs and the status it leaves.
#include <gtest/gtest.h>

#include "engine/encoder_run.h"
#include "engine/output_state.h"
#include "engine/pause.h"
#include "fake_conversion_host.h"
#include "test_os.h"

namespace enginetest {
namespace {

struct RunOutcome {
    std::string progress;
    bool retries;  // the job is tried again in the other input mode
    std::map<int, core::JobNotes> notes;  // by the job's id
    bool stallKilled = false;  // the watchdog ended the encoder

    core::JobNotes NotesOf(int jobId) const
    {
        const auto found = notes.find(jobId);
        return found == notes.end() ? core::JobNotes{} : found->second;
    }
};

// A run outside any batch: it has a notes book of its own, and nothing ends it early.
RunOutcome RunOnce(FakeHost& window, const std::string& script, bool retryPass, const std::string& preexisting = {})
{
    window.AddRow("job.rm", script);
    if (!preexisting.empty()) std::ofstream(window.folder.OutputOf("job", "avi")) << preexisting;
    engine::LaneState lane;
    lane.retryPass = retryPass;
    const core::Job job = window.JobOf(0);
    const core::EncoderCall call = window.builder.Build(core::InputMode::Tolerant, job, EveryNameFree);
    engine::JobNotesBook notes;
    const std::atomic<bool> closing{false};
    std::atomic<bool> endOwnEncoder{false};
    const engine::EngineTimings& timings = window.engine.Timings();
    core::RunVerdict verdict;
    window.OnWorker([&] {
        verdict =
            engine::EncoderRun(
                {lane, window.state.appFolder, window, window.handOff, notes, timings, closing, endOwnEncoder}, job)
                .Run(call);
    });
    return {window.Progress(0), verdict.end == core::RunEnd::RetryOtherMode, notes.All(), lane.stallKilled};
}

TEST(EncoderRunner, FinalStatusTable)
{
    const std::string opened = "print Input #0, rm, from 'x':\n";
    struct Case {
        const char* situation;
        std::string script;
        bool retryPass;
        std::string progress;
        bool retries;
    } cases[] = {
        {"good output", GoodStart() + "output 500\n", false, "Done", false},
        {"missing output, first run", GoodStart(), false, "Failed", true},
        {"empty output, first run: the last progress text stays", GoodStart() + "output 0\n", false, "50%", true},
        {"empty output, second run", GoodStart() + "output 0\n", true, "Failed", false},
        {"error text, first run, output exists", opened + "output 10\nprint error: broken\nstall\n", false, "", true},
        {"error text, first run, no output", opened + "print Error while opening file\nstall\n", false, "Failed", true},
        {"error text, second run", opened + "output 10\nprint decoding failed\nstall\n", true, "Failed", false},
        {"unsupported codec, second run", opened + "output 10\nprint Unsupported codec\nstall\n", true, "Failed",
         false},
        {"wrong first line, output exists", "output 10\nprint garbage first\nstall\n", false, "", true},
        {"wrong first line, second run, no output", "print \nprint Input #0,\nstall\n", true, "Failed", false},
        {"wrong first line, second run, output exists", "output 10\nprint garbage first\nstall\n", true, "Failed",
         false},
        {"empty first chunk text counts for nothing", "write \\0\nsleep 80\n" + GoodStart() + "output 5\n", false,
         "Done", false},
    };
    for (const Case& c : cases) {
        FakeHost window;
        const RunOutcome outcome = RunOnce(window, c.script, c.retryPass);
        EXPECT_EQ(outcome.progress, c.progress) << c.situation;
        EXPECT_EQ(outcome.retries, c.retries) << c.situation;
        EXPECT_FALSE(outcome.stallKilled) << c.situation;
        for (const EncoderStart& start : StartsOf(window.rows.rows[0].caption))
            EXPECT_TRUE(ProcessGone(start.pid)) << c.situation;
    }
}

TEST(EncoderRunner, EncoderThatCannotStartFailsWithoutRetry)
{
    FakeHost window;
    window.folder.RemoveEncoder();
    const RunOutcome outcome = RunOnce(window, GoodStart(), false);
    EXPECT_EQ(outcome.progress, "Failed");
    EXPECT_FALSE(outcome.retries);
    EXPECT_FALSE(outcome.NotesOf(0).startFailure.empty());
    EXPECT_TRUE(window.progressBar.history.empty());  // no full bar for a run that never started

    // A file of the output's name from before keeps the row's text.
    FakeHost withFile;
    withFile.folder.RemoveEncoder();
    EXPECT_EQ(RunOnce(withFile, GoodStart(), false, "old").progress, "");
}

TEST(EncoderRunner, ShowsFramesSizeAndPercentWhileRunning)
{
    FakeHost window;
    RunOnce(window, GoodStart() + "output 500\n", false);
    EXPECT_EQ(window.rows.History(0, core::FramesColumn), std::vector<std::string>{"25"});
    EXPECT_EQ(window.outputSizePanel.text, "Output File Size : 123 KB");
    EXPECT_EQ(window.rows.History(0, core::ProgressColumn), (std::vector<std::string>{"50%", "Done"}));
    // 50 %, the full bar at the end, then empty again.
    EXPECT_EQ(window.progressBar.history, (std::vector<int>{50, 100, 0}));
    EXPECT_EQ(window.encoderLines,
              (std::vector<std::string>{
                  "Input #0, rm, from 'x':", "  Duration: 00:01:40.00, start: 0.000000, bitrate: 600 kb/s",
                  "frame=25 fps=25 q=2 size=123kB time=50.00 bitrate=9kbits/s"}));
}

TEST(EncoderRunner, DurationAndTimeEdgeCases)
{
    const std::string opened = "print Input #0, rm, from 'x':\n";
    struct Case {
        const char* situation;
        std::string lines;
        std::vector<std::string> shown;  // the row's "Progress" texts before "Done"
    } cases[] = {
        {"N/A duration: every report is complete", "print Duration: N/A, start\nprint frame=1 time=3.00 b\n", {"100%"}},
        {"time beyond the duration", "print Duration: 00:00:10.00, s\nprint frame=1 time=25.00 b\n", {"100%"}},
        {"half rounds to even", "print Duration: 00:00:08.00, s\nprint frame=1 time=0.04 b\n", {"0%"}},
        {"time before any duration shows nothing", "print frame=1 time=3.00 b\nprint Duration: 00:00:10.00, s\n", {}},
        {"duration that is not a number", "print Duration: 00:xx:10.00, s\nprint frame=1 time=3.00 b\n", {}},
        {"time that is not a number", "print Duration: 00:00:10.00, s\nprint frame=1 time=abc b\n", {}},
        {"count preceded by blanks", "print Duration: 00:00:10.00, s\nprint frame=   7 time=5.00 b\n", {"50%"}},
    };
    for (const Case& c : cases) {
        FakeHost window;
        RunOnce(window, opened + c.lines + "output 20\n", false);
        std::vector<std::string> expected = c.shown;
        expected.push_back("Done");
        EXPECT_EQ(window.rows.History(0, core::ProgressColumn), expected) << c.situation;
    }
    FakeHost blanks;
    RunOnce(blanks, opened + "print frame=   7 time=5.00 b\noutput 20\n", false);
    EXPECT_EQ(blanks.rows.History(0, core::FramesColumn), std::vector<std::string>{""});
}

TEST(EncoderRunner, LinesCutByReadsGiveNoFalseFigures)
{
    // 255-byte reads: the header fills most of the first read, so the first report is cut inside
    // its time field ("time=1" of "time=10.00"), and its tail starts the next read.
    const std::string header = "Input #0, rm, from 'x':\\r\\n  Duration: 00:00:10.00, start: 0.000000\\r\\n";
    // 67 bytes of header, the padding line, then 35 bytes of the report up to "time=1".
    const std::string padding(255 - 67 - 2 - 35, 'p');
    const std::string script = "write " + header + padding +
        "\\r\\nframe=5 fps=25 q=2 size=12kB time=10.00 bitrate=1\\r\\n\n"
        "sleep 100\nprint frame=9 fps=25 q=2 size=13kB time=10.00 bitrate=1\noutput 30\n";
    FakeHost window;
    RunOnce(window, script, false);
    EXPECT_EQ(window.rows.History(0, core::ProgressColumn), (std::vector<std::string>{"100%", "Done"}));
    EXPECT_EQ(window.rows.rows[0].subItems[core::FramesColumn], "9");
    // The host gets the lines whole.
    ASSERT_EQ(window.encoderLines.size(), 5u);
    EXPECT_EQ(window.encoderLines[3], "frame=5 fps=25 q=2 size=12kB time=10.00 bitrate=1");
    EXPECT_EQ(window.encoderLines[4], "frame=9 fps=25 q=2 size=13kB time=10.00 bitrate=1");
}

TEST(EncoderRunner, TheHostGetsATextWithoutAFinalCrLfAsALine)
{
    FakeHost window;
    RunOnce(window, GoodStart() + "output 500\nwrite last words\n", false);
    ASSERT_FALSE(window.encoderLines.empty());
    EXPECT_EQ(window.encoderLines.back(), "last words");
}

TEST(EncoderRunner, FloodOfOutputEndsNormally)
{
    // Megabytes as fast as the pipe takes them. The program paces its reads; the test reads
    // without pause so that it takes seconds. The flood carries no frame counts, so the watchdog
    // is kept out of it: reading it can take longer than eight fast ticks on a busy machine.
    engine::EngineTimings timings = FastTimings();
    timings.readPauseMs = 0;
    timings.watchdogIntervalMs = 60000;
    FakeHost window(timings);
    const RunOutcome outcome = RunOnce(window, GoodStart() + "flood 3000000\noutput 40\n", false);
    EXPECT_EQ(outcome.progress, "Done");
    EXPECT_FALSE(outcome.retries);
}

TEST(EncoderRunner, EncoderThatClosesItsOutputIsWaitedFor)
{
    FakeHost window;
    const auto started = Clock::now();
    const RunOutcome outcome = RunOnce(window, GoodStart() + "output 40\ncloseout\nsleep 400\n", false);
    EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(400));
    EXPECT_EQ(outcome.progress, "Done");
}

TEST(EncoderRunner, KeepsTheLastErrorLineOfTheJob)
{
    FakeHost window;
    const RunOutcome outcome =
        RunOnce(window, "print Input #0, rm, from 'x':\nprint Error while opening file out.avi\nstall\n", false);
    EXPECT_EQ(outcome.NotesOf(0).lastErrorLine, "Error while opening file out.avi");
    EXPECT_EQ(outcome.NotesOf(1).lastErrorLine, "");
}

TEST(EncoderRunnerHelpers, OutputStateAndPause)
{
    using core::OutputState;
    ProgramFolder folder;
    const std::string path = folder.OutputOf("sized", "bin");
    EXPECT_EQ(engine::OutputStateOf(path), OutputState::Missing);
    std::ofstream(path) << "";
    EXPECT_EQ(engine::OutputStateOf(path), OutputState::Empty);
    std::ofstream(path) << "12345";
    EXPECT_EQ(engine::OutputStateOf(path), OutputState::Written);
    fs::create_directory(folder.OutputFolder() + "/named.bin");
    EXPECT_EQ(engine::OutputStateOf(folder.OutputFolder() + "/named.bin"), OutputState::Missing);
    if (fakes::PermissionsLockThisUserOut()) {
        // A folder that cannot be searched: the look-up itself fails.
        fs::create_directory(folder.OutputFolder() + "/locked");
        std::ofstream(folder.OutputFolder() + "/locked/f") << "x";
        fs::permissions(folder.OutputFolder() + "/locked", fs::perms::none);
        EXPECT_EQ(engine::OutputStateOf(folder.OutputFolder() + "/locked/f"), OutputState::LookUpFailed);
        fs::permissions(folder.OutputFolder() + "/locked", fs::perms::owner_all);
    }

    int handled = 0;
    const auto started = Clock::now();
    engine::PauseMilliseconds(60, [&] { ++handled; });
    EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(59));  // the tick counts whole milliseconds
    EXPECT_GT(handled, 1);  // the waiting thread kept handling its events
}

}  // namespace
}  // namespace enginetest
