// Several jobs of one batch at a time: list order, each job's own retry and watchdog, one Stop for
// all that ends only this engine's encoders, and output names claimed so no two jobs share one.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>

#include "fake_conversion_host.h"
#include "other_programs_encoder.h"
#include "platform/process.h"

namespace enginetest {
namespace {

const std::string GoodRun = GoodStart() + "output 400\n";

TEST(SideBySide, JobsRunAtOnceInListOrderEachWithItsOwnRetryAndWatchdog)
{
    FakeHost window;
    window.RunSideBySide(2);
    std::string steadyFrames;
    for (int frame = 1; frame <= 4; ++frame)
        steadyFrames +=
            "sleep 400\nprint frame=" + std::to_string(frame) + " fps=1 time=" + std::to_string(frame) + ".00 b\n";
    const std::string slow = window.AddRow("slow.avi", GoodStart() + steadyFrames + "output 400\n");
    // Fails directly and is retried alone in the tolerant mode while the slow job runs on.
    const std::string retried = window.AddRow("retried.avi", "direct:print garbage\ndirect:stall\n" + GoodRun);
    // Reports one frame count and then stands still: the watchdog ends it, and only it.
    const std::string stuck =
        window.AddRow("stuck.avi", "print Input #0, x\nprint frame=3 fps=1 size=1kB b\noutput 40\nstall\n");
    const std::string last = window.AddRow("last.mp3", GoodRun, "MP3");
    window.ConvertAll();

    EXPECT_EQ(window.Progress(0), "Done");
    EXPECT_EQ(window.Progress(1), "Done");
    EXPECT_EQ(window.Progress(2), "Failed");
    EXPECT_EQ(window.Progress(3), "Done");
    EXPECT_EQ(ModesOf(retried), (std::vector<std::string>{"direct", "ds"}));
    EXPECT_EQ(ModesOf(stuck).size(), 1u);  // a non-empty output is the stalled job's result
    EXPECT_EQ(window.rows.History(2, core::FramesColumn).back(), "3");
    // Taken in list order: the first two at once (either may report its start first), each later
    // one when a lane is free; the slow first job ends after those that started beside and after it.
    const auto id = [&](int row) { return window.rows.IdOf(row); };
    ASSERT_EQ(window.startedJobs.size(), 4u);
    EXPECT_EQ(std::set<int>(window.startedJobs.begin(), window.startedJobs.begin() + 2), (std::set<int>{id(0), id(1)}));
    EXPECT_EQ(window.startedJobs[2], id(2));
    EXPECT_EQ(window.startedJobs[3], id(3));
    ASSERT_EQ(window.finishedJobs.size(), 4u);
    EXPECT_EQ(window.finishedJobs.back(), id(0));
    for (const std::string& source : {slow, retried, stuck, last})
        for (const EncoderStart& start : StartsOf(source)) EXPECT_TRUE(ProcessGone(start.pid)) << source;
    EXPECT_EQ(window.prompt.Texts(), std::vector<std::string>{"All Conversion Jobs Done!"});
    EXPECT_TRUE(window.convertNowButton.Enabled());
}

TEST(SideBySide, StopAsksOnceAndEndsEveryRunningEncoderButNoOtherProgramsOfItsName)
{
    FakeHost window;
    window.RunSideBySide(2);
    fakes::OtherProgramsEncoder other;
    ASSERT_TRUE(other.Started());

    const std::string writing = window.AddRow("a.rm", "print Input #0, x\nprint frame=1 fps=1 b\noutput 10\nstall\n");
    const std::string silent = window.AddRow("b.rm", "print Input #0, x\nstall\n");
    const std::string waiting = window.AddRow("c.rm", GoodRun);
    bool pressed = false;
    window.ConvertAll([&] {
        // The claim makes the output's file before the run: Stop once the encoder has written into it.
        const std::string output = window.folder.OutputOf("a", "avi");
        if (!pressed && Started(writing) && Started(silent) && fs::exists(output) && fs::file_size(output) > 0) {
            window.StopConvertButtonClick();
            pressed = true;
        }
    });
    ASSERT_TRUE(pressed);
    EXPECT_EQ(window.prompt.Texts(), std::vector<std::string>{"Stop all the file conversions?"});
    // The job that had written nothing yet holds its claimed name, so it too was stopped with an output.
    EXPECT_EQ(window.Progress(0), "Aborted");
    EXPECT_EQ(window.Progress(1), "Aborted");
    EXPECT_EQ(window.Progress(2), "");
    EXPECT_TRUE(StartsOf(waiting).empty());
    for (const std::string& source : {writing, silent}) {
        ASSERT_EQ(StartsOf(source).size(), 1u) << source;  // no retry after a stop
        EXPECT_TRUE(ProcessGone(StartsOf(source)[0].pid)) << source;
    }
    // What the stopped jobs wrote or claimed is gone.
    EXPECT_FALSE(fs::exists(window.folder.OutputOf("a", "avi")));
    EXPECT_FALSE(fs::exists(window.folder.OutputOf("b", "avi")));
    EXPECT_TRUE(other.Running()) << "another program's encoder was ended";
}

TEST(SideBySide, HostGoingAwayMidBatchEndsEveryLanesEncoderAndLeavesNoBrokenFile)
{
    std::vector<int> pids;
    {
        FakeHost window;
        window.RunSideBySide(2);
        const std::string a = window.AddRow("a.rm", "print Input #0, x\noutput 70\nstall\n");
        const std::string b = window.AddRow("b.rm", "print Input #0, x\nstall\n");
        window.engine.Start(window.Jobs());
        window.ServeUntil(
            [&] {
                return Started(b) && fs::exists(window.folder.OutputOf("a", "avi")) &&
                    fs::file_size(window.folder.OutputOf("a", "avi")) > 0;
            },
            {});
        pids = {StartsOf(a).at(0).pid, StartsOf(b).at(0).pid};
        window.engine.Shutdown();
        EXPECT_FALSE(window.engine.WorkerRunning());
        EXPECT_FALSE(fs::exists(window.folder.OutputOf("a", "avi")));
        EXPECT_FALSE(fs::exists(window.folder.OutputOf("b", "avi")));
    }
    for (const int pid : pids) EXPECT_TRUE(ProcessGone(pid)) << pid;
}

TEST(SideBySide, SameNamedSourcesClaimTwoNamesAndAFailedJobLeavesNoClaimBehind)
{
    FakeHost window;
    window.RunSideBySide(2);
    fs::create_directories(window.folder.Slashed() + "one");
    fs::create_directories(window.folder.Slashed() + "two");
    window.AddRow("one/clip.avi", GoodStart() + "sleep 300\noutput 400\n");
    window.AddRow("two/clip.avi", GoodStart() + "sleep 300\noutput 500\n");
    window.AddRow("broken.avi", "print garbage\nstall\n");
    window.ConvertAll();
    EXPECT_EQ(window.Progress(0), "Done");
    EXPECT_EQ(window.Progress(1), "Done");
    EXPECT_EQ(window.Progress(2), "Failed");
    const std::uintmax_t sizes[] = {fs::file_size(window.folder.OutputOf("clip", "avi")),
                                    fs::file_size(window.folder.OutputOf("clip-1", "avi"))};
    EXPECT_EQ(sizes[0] + sizes[1], 900u);
    EXPECT_NE(sizes[0], sizes[1]);
    EXPECT_FALSE(fs::exists(window.folder.OutputOf("broken", "avi")));
}

TEST(SideBySide, TheRunningEncodersShareTheProcessors)
{
    // Per batch: the jobs at a time, the jobs listed, and the budgets its lanes' calls carry.
    struct Case {
        int jobsAtATime;
        int jobs;
        std::multiset<int> budgets;
    };
    const Case cases[] = {
        {1, 2, {7}},  // one at a time: every processor for each job in turn
        {3, 3, {3, 2, 2}},  // the processor left over goes to one lane
        {3, 2, {4, 3}},  // fewer jobs than lanes: shared between the jobs there are
        {8, 8, {1, 1, 1, 1, 1, 1, 1, 1}},  // more lanes than processors: one thread each
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jobsAtATime << " at a time, " << c.jobs << " jobs");
        FakeHost window;
        window.engine.ShareProcessors(7);
        window.RunSideBySide(c.jobsAtATime);
        for (int job = 0; job < c.jobs; ++job)
            window.AddRow("clip" + std::to_string(job) + ".avi", GoodStart() + "sleep 500\noutput 100\n");
        window.ConvertAll();
        // Each lane asks on a thread of its own, with the same budget for every job it takes.
        std::map<std::thread::id, std::set<int>> budgetsOfLane;
        for (const StandInBuilder::Call& call : window.builder.calls)
            budgetsOfLane[call.thread].insert(call.threadBudget);
        std::multiset<int> budgets;
        for (const auto& [thread, laneBudgets] : budgetsOfLane) {
            EXPECT_EQ(laneBudgets.size(), 1u);
            budgets.insert(*laneBudgets.begin());
        }
        EXPECT_EQ(budgets, c.budgets);
    }
}

}  // namespace
}  // namespace enginetest
