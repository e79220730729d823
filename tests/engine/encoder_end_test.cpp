// How the encoder ended and what the output check found are part of a job's verdict: an encoder
// killed from outside, one that stopped with a status of its own, and an output that is not whole
// fail the job, whatever the encoder's lines said.
#include <gtest/gtest.h>

#include <set>

#include "core/job_outcome.h"
#include "fake_conversion_host.h"
#include "test_os.h"

namespace enginetest {
namespace {

// The lines of a run that went well until its end, and wrote an output.
const std::string Written = GoodStart() + "output 400\n";

core::OutputCheck CutShort()
{
    core::OutputCheck check;
    check.checked = true;
    check.problems = {core::OutputProblem::ShorterThanRead};
    check.shortOfRead = {4.7, 40};
    return check;
}

std::string ReasonOf(const FakeHost& window, int row = 0)
{
    const core::JobNotes notes = window.engine.NotesOf(window.rows.IdOf(row));
    return core::ReasonTextOf(notes.status, notes);
}

// The reason for an encoder ended from outside as if by signal N; Windows has no signals, and there
// the scripted encoder and the tests' ending leave N as the exit status.
std::string EndedFromOutside(int number)
{
    return fakes::SignalsEndProcesses() ? "the encoder was ended from outside (signal " + std::to_string(number) + ")"
                                        : "the encoder stopped with status " + std::to_string(number);
}

std::string Content(const std::string& path)
{
    std::ifstream file(path);
    std::string content;
    std::getline(file, content);
    return content;
}

TEST(EncoderEnd, AnEncoderThatEndedBadlyFailsBothAttemptsAndLeavesNoOutput)
{
    struct Case {
        const char* situation;
        std::string script;  // both attempts
        bool checkFails;
        std::string reason;
    } cases[] = {
        {"a status of its own", Written + "exit 3\n", false, "the encoder stopped with status 3"},
        {"killed from outside", Written + "signal 9\n", false, EndedFromOutside(9)},
        {"a signal it would not catch", Written + "signal 1\n", false, EndedFromOutside(1)},
        // vtrans catches SIGTERM, says so, removes its output and ends by the signal.
        {"SIGTERM, said before it ends", Written + "print error: the conversion was interrupted by signal 15\nstall\n",
         false, "the encoder was ended from outside (signal 15)"},
        {"an output the check finds cut", Written, true,
         "the output is shorter than what was read from the source: 4.7 of 40.0 s"},
    };
    for (const Case& c : cases) {
        FakeHost window;
        int checks = 0;
        window.checkOutput = [&](const std::string&, const std::string&, const std::string&, const core::SourceRead&) {
            ++checks;
            return c.checkFails ? CutShort() : core::OutputCheck{};
        };
        const std::string source = window.AddRow("movie.rm", c.script);
        const std::string users = window.folder.OutputOf("holiday", "avi");
        std::ofstream(users) << "the user's own file";
        window.ConvertAll();
        // The usual single retry in the other mode, and it fails the same way.
        EXPECT_EQ(ModesOf(source), (std::vector<std::string>{"ds", "direct"})) << c.situation;
        EXPECT_EQ(window.Progress(0), "Failed") << c.situation;
        const auto history = window.rows.History(0, core::ProgressColumn);
        EXPECT_EQ(std::count(history.begin(), history.end(), "Done"), 0) << c.situation;
        EXPECT_EQ(ReasonOf(window), c.reason) << c.situation;
        EXPECT_EQ(checks, c.checkFails ? 2 : 0) << c.situation;
        EXPECT_FALSE(fs::exists(window.folder.OutputOf("movie", "avi"))) << c.situation;
        EXPECT_EQ(Content(users), "the user's own file") << c.situation;
    }
}

TEST(EncoderEnd, TheRetryInTheOtherModeCanStillSucceed)
{
    struct Case {
        const char* situation;
        std::string firstAttempt;
    } cases[] = {
        {"killed from outside", "ds:print Input #0, x\nds:output 70\nds:signal 9\n"},
        {"a status of its own", "ds:print Input #0, x\nds:output 70\nds:exit 2\n"},
        {"an output the check finds cut", "ds:print Input #0, x\nds:output 70\n"},
    };
    for (const Case& c : cases) {
        FakeHost window;
        window.checkOutput = [&](const std::string&, const std::string&, const std::string&, const core::SourceRead&) {
            // Only the first attempt writes 70 bytes.
            return fs::file_size(window.folder.OutputOf("movie", "avi")) == 70 ? CutShort() : core::OutputCheck{};
        };
        const std::string source =
            window.AddRow("movie.rm", c.firstAttempt + "direct:" + GoodStart() + "direct:output 400\n");
        window.ConvertAll();
        EXPECT_EQ(ModesOf(source), (std::vector<std::string>{"ds", "direct"})) << c.situation;
        EXPECT_EQ(window.Progress(0), "Done") << c.situation;
        EXPECT_EQ(fs::file_size(window.folder.OutputOf("movie", "avi")), 400u) << c.situation;
        EXPECT_EQ(ReasonOf(window), "") << c.situation;
    }
}

TEST(EncoderEnd, AnEncoderKilledByAnotherProgramMidRunFailsItsJob)
{
    // The out-of-memory killer, or another program's ending of encoders, meets our running encoder
    // after it has written part of the output.
    FakeHost window;
    const std::string source = window.AddRow("movie.rm", GoodStart() + "output 300\nstall\n");
    const std::string output = window.folder.OutputOf("movie", "avi");
    std::set<int> killed;
    window.ConvertAll([&] {
        for (const EncoderStart& start : StartsOf(source))
            if (fs::exists(output) && killed.insert(start.pid).second) fakes::EndFromOutside(start.pid);
    });
    EXPECT_EQ(killed.size(), 2u);
    EXPECT_EQ(window.Progress(0), "Failed");
    EXPECT_EQ(ReasonOf(window), EndedFromOutside(9));
    EXPECT_FALSE(fs::exists(output));
    EXPECT_EQ(window.prompt.Texts(), std::vector<std::string>{"All Conversion Jobs Done!"});
}

TEST(EncoderEnd, AUsersFileOfTheOutputsNameThatTheKilledRunNeverWroteStays)
{
    FakeHost window;
    window.AddRow("movie.rm", GoodStart() + "signal 9\n");
    const std::string users = window.folder.OutputOf("movie", "avi");
    std::ofstream(users) << "the user's own file";
    window.ConvertAll();
    EXPECT_EQ(ReasonOf(window), EndedFromOutside(9));
    EXPECT_EQ(Content(users), "the user's own file");
}

TEST(EncoderEnd, OurOwnEndingOfTheEncoderKeepsItsOwnVerdict)
{
    // Stop ends the encoder by signal, and so does the watchdog: neither is "from outside".
    FakeHost stopped;
    const std::string running = stopped.AddRow("a.rm", GoodStart() + "output 300\nstall\n");
    bool pressed = false;
    stopped.ConvertAll([&] {
        if (!pressed && Started(running) && fs::exists(stopped.folder.OutputOf("a", "avi"))) {
            stopped.StopConvertButtonClick();
            pressed = true;
        }
    });
    EXPECT_EQ(stopped.Progress(0), "Aborted");
    EXPECT_EQ(ReasonOf(stopped), "stopped by the user");
    EXPECT_EQ(ModesOf(running).size(), 1u);

    FakeHost stalled;
    stalled.AddRow("b.rm", GoodStart() + "output 300\nstall\n");
    stalled.ConvertAll();
    EXPECT_EQ(stalled.Progress(0), "Failed");
    EXPECT_EQ(ReasonOf(stalled), "no progress for 16 s");
    EXPECT_TRUE(fs::exists(stalled.folder.OutputOf("b", "avi")));  // what a stalled run wrote stands
}

}  // namespace
}  // namespace enginetest
