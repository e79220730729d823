// The running job's time left and speed, from the encoder's time and the row's duration.
#include <gtest/gtest.h>

#include <vector>

#include "core/batch_progress.h"
#include "core/time_left.h"

namespace {

TEST(TimeLeft, DurationTextsOfTheJobList)
{
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {"00:02", 2},
        {"01:40", 100},
        {"01:02:03", 3723},
        {"0:0:12.5", 12.5},
        {"00:00", std::nullopt},
        {"", std::nullopt},
        {"N/A", std::nullopt},
        {"12", std::nullopt},
        {"00:75", std::nullopt},
        {"1:2:3:4", std::nullopt},
        {"-1:00", std::nullopt},
        {"00:1x", std::nullopt},
        // Blanks around the text, as a duration cut out of the encoder's line may hold.
        {" 00:03:25 ", 205},
        {"00:03:25  ", 205},
        {"00: 03:25", std::nullopt},
        {"   ", std::nullopt},
        // A plain count of seconds and a signed field are no job-list durations.
        {"+00:10", std::nullopt},
        {"100", std::nullopt},
    };
    for (const auto& [text, seconds] : cases) EXPECT_EQ(core::DurationSecondsOf(text), seconds) << text;
}

TEST(TimeLeft, EstimateFromSpeed)
{
    // 30 s of a 100 s source in 10 s: three times real time, 70 s of media left take 23.3 s.
    const auto estimate = core::EstimateTimeLeft(30, 10, 100.0);
    ASSERT_TRUE(estimate);
    EXPECT_DOUBLE_EQ(estimate->speed, 3);
    EXPECT_NEAR(estimate->secondsLeft, 70.0 / 3, 1e-9);
    // Past the source's end: nothing left, not a negative time.
    EXPECT_EQ(core::EstimateTimeLeft(120, 10, 100.0)->secondsLeft, 0);
}

TEST(TimeLeft, NoEstimateRatherThanAWrongOne)
{
    EXPECT_FALSE(core::EstimateTimeLeft(30, 10, std::nullopt));  // unknown duration
    EXPECT_FALSE(core::EstimateTimeLeft(0, 10, 100.0));  // no progress reported yet
    EXPECT_FALSE(core::EstimateTimeLeft(30, 0, 100.0));
    EXPECT_FALSE(core::EstimateTimeLeft(30, 10, 0.0));
}

TEST(TimeLeft, ClockAndSpeedTexts)
{
    EXPECT_EQ(core::ClockText(0), "0:00");
    EXPECT_EQ(core::ClockText(0.2), "0:01");
    EXPECT_EQ(core::ClockText(59.5), "1:00");
    EXPECT_EQ(core::ClockText(754), "12:34");
    EXPECT_EQ(core::ClockText(3600), "1:00:00");
    EXPECT_EQ(core::ClockText(-3), "0:00");
    EXPECT_EQ(core::SpeedText(2.54), "2.5x");
}

core::JobNotes Ended(const char* status)
{
    core::JobNotes notes;
    notes.source = "/in/a.rm";
    notes.ended = true;
    notes.status = status;
    return notes;
}

TEST(BatchProgress, RunningJobsCountWithTheirShareAndTheBatchHasATimeLeft)
{
    core::BatchProgress batch({7, 9, 11, 12});
    EXPECT_EQ(batch.Percent(), 0);
    EXPECT_FALSE(batch.Estimate(10));  // nothing done yet: no estimate
    batch.JobAt(7, 50);
    batch.JobAt(9, 150);  // an encoder past the source's end counts as whole
    EXPECT_DOUBLE_EQ(batch.Percent(), 37.5);
    EXPECT_EQ(batch.JobEnded(9, Ended("Done")), core::JobFate::Done);
    batch.JobAt(7, 100);
    EXPECT_EQ(batch.Counts().done, 1);
    EXPECT_DOUBLE_EQ(batch.Percent(), 50);
    ASSERT_TRUE(batch.Estimate(30));
    EXPECT_DOUBLE_EQ(batch.Estimate(30)->secondsLeft, 30);  // half in 30 s: 30 s to go
    batch.JobEnded(7, Ended("Done"));
    batch.JobEnded(11, Ended("Failed"));
    batch.JobEnded(12, Ended("Done"));
    EXPECT_EQ(batch.Counts().done, 3);
    EXPECT_EQ(batch.Counts().failed, 1);
    EXPECT_DOUBLE_EQ(batch.Percent(), 100);
    EXPECT_EQ(core::BatchProgress().Percent(), 0);
}

// Each ended job counts by its fate; a job unticked before the batch reached it leaves the batch,
// one ticked meanwhile joins it, and one never ticked counts nowhere.
TEST(BatchProgress, EndedJobsCountByTheirFate)
{
    core::BatchProgress batch({1, 2, 3, 4, 5});
    core::JobNotes gone = Ended("");
    gone.sourceLook.state = core::SourceState::Gone;
    core::JobNotes stopped = Ended("Aborted");
    stopped.stoppedByUser = true;
    batch.JobAt(1, 40);
    EXPECT_EQ(batch.JobEnded(1, gone), core::JobFate::Skipped);
    EXPECT_EQ(batch.JobEnded(2, Ended("Failed")), core::JobFate::Failed);
    EXPECT_EQ(batch.JobEnded(3, {}), core::JobFate::LeftOut);
    EXPECT_EQ(batch.Jobs(), 4);
    EXPECT_DOUBLE_EQ(batch.Percent(), 50);
    EXPECT_EQ(batch.JobEnded(8, {}), core::JobFate::LeftOut);
    EXPECT_EQ(batch.JobEnded(9, Ended("Done")), core::JobFate::Done);
    EXPECT_EQ(batch.Jobs(), 5);
    EXPECT_EQ(batch.JobEnded(4, stopped), core::JobFate::Stopped);
    batch.JobEnded(5, Ended("Done"));
    const core::BatchCounts& counts = batch.Counts();
    EXPECT_EQ((std::vector<int>{counts.done, counts.failed, counts.skipped, counts.stopped}),
              (std::vector<int>{2, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(batch.Percent(), 100);
}

}  // namespace
