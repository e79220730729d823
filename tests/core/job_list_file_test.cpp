// The saved job list: a round trip keeps every row, tick and claim; a file that is damaged, too
// large or newer gives nothing at all; and what a restart makes of the rows and their outputs.
#include <gtest/gtest.h>
#include <string>

#include "core/job_list.h"
#include "core/job_list_file.h"

namespace {

// The six strings are the row's columns in order, with progress fifth and frames last. Tests vary
// only those two, the caption and the tick, since these decide what a restart does with a job.
core::SavedJob Job(const std::string& caption, const std::string& progress, bool ticked = true,
                   const std::string& frames = "")
{
    return {caption, {"320 x 240", "25", "00:00:02", "MP3", progress, frames}, ticked};
}

// Five jobs in five different states: done, running at 42% with 118 frames, unticked, failed and
// waiting for a rescan. Later tests rely on these positions and on the count of five.
core::SavedJobList Sample()
{
    core::SavedJobList list;
    list.format = "MP3 - Mpeg Layer3 Audio (*.mp3)";
    // Names with every character the format escapes, and blanks the driver trims later.
    list.jobs = {Job("/media/a.rm", core::DoneStatus), Job(" /media/tab\there\\back.rmvb ", "42%", true, "118"),
                 Job("/media/line\nbreak\r.ra", "", false), Job("/media/ü ñ.ram", core::FailedStatus),
                 Job("/media/e.rm", core::RescanStatus)};
    // A claim names its job by position in the list, so 1 is the running job and 4 the rescan. The
    // 19-digit values need exact 64-bit integers; a double would lose their last digits and break
    // the round trip.
    list.claims = {{1, "/out/tab\there.mp3", {true, 2049, 77, 0, 1700000000123456789, 1700000000123456789}},
                   {4, "/out/e.mp3", {false, 0, 0, 0, 0, 0}}};
    return list;
}

TEST(JobListFile, ReadsBackWhatItWrote)
{
    core::SavedJobList endedCleanly;
    endedCleanly.endedCleanly = true;
    // The default list checks that no jobs at all is a valid file, unlike an empty text, and the
    // third list that the clean end is saved too.
    for (const core::SavedJobList& list : {Sample(), core::SavedJobList{}, endedCleanly}) {
        const core::JobListParse parse = core::ParseJobListFile(core::JobListFileText(list));
        ASSERT_EQ(parse.outcome, core::JobListRead::Read);
        EXPECT_EQ(parse.list, list);
    }
}

TEST(JobListFile, TakesNothingFromAFileItCannotTrust)
{
    const std::string good = core::JobListFileText(Sample());
    // The search includes the line break, so adding 1 gives the position of the "j" that starts
    // the first job line.
    const std::size_t firstJob = good.find("\njob\t") + 1;
    std::string nul = good;
    // "job", a tab, the tick and another tab take six characters, so offset 6 is the first
    // character of the caption.
    nul[firstJob + 6] = '\0';
    std::string wrongCount = good;
    // The end record states the number of jobs. Five are present, so 4 makes the file contradict
    // itself although each line is well formed.
    wrongCount.replace(wrongCount.rfind("end\t5"), 5, "end\t4");
    const std::string claimBeforeItsJob =
        "reelvane job list\t1\nformat\tMP3\nsession\topen\nclaim\t0\t/o.mp3\t0\t0\t0\t0\t0\t0\njob\t1\t/a.rm\t\t\t\t\t\t\nend\t1\n";
    // Seven tabs after the caption make seven fields where a job has six.
    const std::string extraField =
        "reelvane job list\t1\nformat\tMP3\nsession\topen\njob\t1\t/a.rm\t\t\t\t\t\t\t\nend\t1\n";
    const std::string tickOfTwo =
        "reelvane job list\t1\nformat\tMP3\nsession\topen\njob\t2\t/a.rm\t\t\t\t\t\t\nend\t1\n";
    const std::string badEscape =
        "reelvane job list\t1\nformat\tMP3\nsession\topen\njob\t1\t/a\\x.rm\t\t\t\t\t\t\nend\t1\n";
    const std::string afterEnd = good + "job\t1\t/late.rm\t\t\t\t\t\t\n";
    // The added line leaves the job count correct, so only its unknown kind can cause the refusal.
    const std::string unknownKind = good.substr(0, firstJob) + "window\t3\n" + good.substr(firstJob);
    // Deliberately without an end record: the cases below append their folder and claim lines and
    // close the text themselves. A folder line belongs to the job above it, may occur once for
    // that job, must not be empty and must precede the claims.
    const std::string oneJob = "reelvane job list\t2\nformat\tMP3\nsession\topen\njob\t1\t/a/b.rm\t\t\t\t\t\t\n";
    const std::string folderBeforeAnyJob =
        "reelvane job list\t2\nformat\tMP3\nsession\topen\nfolder\t/a\njob\t1\t/a/b.rm\t\t\t\t\t\t\nend\t1\n";

    const struct {
        const char* label;
        std::string text;
        // Newer is decided by the header alone, so the lines after it may be unreadable. Version
        // zero counts as damaged, not as old.
        core::JobListRead outcome;
    } cases[] = {
        {"empty", "", core::JobListRead::Damaged},
        {"cut short: no end", good.substr(0, good.rfind("end\t")), core::JobListRead::Damaged},
        {"cut inside a line", good.substr(0, firstJob + 10), core::JobListRead::Damaged},
        {"a NUL byte", nul, core::JobListRead::Damaged},
        {"end counts other jobs", wrongCount, core::JobListRead::Damaged},
        {"claim of a missing job", claimBeforeItsJob, core::JobListRead::Damaged},
        {"a field too many", extraField, core::JobListRead::Damaged},
        {"a tick that is no tick", tickOfTwo, core::JobListRead::Damaged},
        {"an unknown escape", badEscape, core::JobListRead::Damaged},
        {"a record after the end", afterEnd, core::JobListRead::Damaged},
        {"an unknown record", unknownKind, core::JobListRead::Damaged},
        {"a folder before any job", folderBeforeAnyJob, core::JobListRead::Damaged},
        {"two folders for one job", oneJob + "folder\t/a\nfolder\t/b\nend\t1\n", core::JobListRead::Damaged},
        {"an empty folder", oneJob + "folder\t\nend\t1\n", core::JobListRead::Damaged},
        {"a folder after the claims", oneJob + "claim\t0\t/o.mp3\t0\t0\t0\t0\t0\t0\nfolder\t/a\nend\t1\n",
         core::JobListRead::Damaged},
        {"no session record", "reelvane job list\t1\nformat\tMP3\nend\t0\n", core::JobListRead::Damaged},
        {"another program's file", "[General]\nOutputDir=/x\n", core::JobListRead::Damaged},
        {"version zero", "reelvane job list\t0\nend\t0\n", core::JobListRead::Damaged},
        {"a newer version",
         "reelvane job list\t" + std::to_string(core::JobListFileVersion + 1) + "\nwhatever it holds\n",
         core::JobListRead::Newer},
        {"too large", good + std::string(core::MaxJobListFileBytes, '#'), core::JobListRead::TooLarge},
    };
    for (const auto& c : cases) {
        const core::JobListParse parse = core::ParseJobListFile(c.text);
        EXPECT_EQ(parse.outcome, c.outcome) << c.label;
        // Comparing with a default list proves that jobs read before the fault are dropped as
        // well, for instance those ahead of a record after the end.
        EXPECT_EQ(parse.list, core::SavedJobList{}) << c.label << ": half a file was taken";
    }
}

// Runs the whole path: table, saved list, text, parsed list and a new table. The tab and line
// break in the folder names would split a record if they were written unescaped.
TEST(JobListFile, KeepsTheFolderEachJobCameThrough)
{
    core::JobTable rows;
    rows.Append("/in/Al\tbum/01.ra", {}, true, "/in/Al\tbum");
    rows.Append("/loose/02.ra", {});
    rows.Append("/in/two\nlines/03.ra", {}, false, "/in/two\nlines");
    const core::SavedJobList saved = core::CollectJobList(rows, "MP3", {});
    const core::JobListParse parse = core::ParseJobListFile(core::JobListFileText(saved));
    ASSERT_EQ(parse.outcome, core::JobListRead::Read);

    core::JobTable restored;
    core::AppendJobs(restored, core::JobsToRestore(parse.list));
    ASSERT_EQ(restored.RowCount(), 3);
    EXPECT_EQ(restored.Record(0).throughFolder, "/in/Al\tbum");
    EXPECT_EQ(restored.Record(1).throughFolder, "");
    EXPECT_EQ(restored.Record(2).throughFolder, "/in/two\nlines");

    // A list of the version before folders were kept: every job counts as added on its own.
    const core::JobListParse older = core::ParseJobListFile(
        "reelvane job list\t1\nformat\tMP3\nsession\topen\njob\t1\t/in/a.rm\t\t\t\t\t\t\nend\t1\n");
    ASSERT_EQ(older.outcome, core::JobListRead::Read);
    ASSERT_EQ(older.list.jobs.size(), 1U);
    EXPECT_EQ(older.list.jobs[0].throughFolder, "");
}

TEST(JobListFile, OffersBackOnlyJobsNotDoneAfterAnAbnormalEnd)
{
    core::SavedJobList list = Sample();
    // Waiting or running, and ticked: a (done), c (unticked) and d (failed) are settled.
    EXPECT_EQ(core::JobsNotDone(list), 2);
    // Two jobs are left, the running one and the rescan. The offer also needs a session that did
    // not end cleanly, so setting that flag alone withdraws it.
    EXPECT_TRUE(core::OffersRestore(list));
    list.endedCleanly = true;
    EXPECT_FALSE(core::OffersRestore(list));

    list.endedCleanly = false;
    // Aborted counts as settled just like done, and an unticked job is not waiting. With nothing
    // left to do, even an abnormal end offers nothing.
    list.jobs = {Job("/a.rm", core::DoneStatus), Job("/b.rm", core::AbortedStatus), Job("/c.rm", "", false)};
    EXPECT_EQ(core::JobsNotDone(list), 0);
    EXPECT_FALSE(core::OffersRestore(list));
}

TEST(JobListFile, RunningJobsWaitAgainAndDoneJobsStayDoneUnticked)
{
    const std::vector<core::SavedJob> restored = core::JobsToRestore(Sample());
    // A running job loses both its 42% and its 118 frames, and a rescan goes back to waiting. Done
    // loses only its tick, so it is not converted again, while failed keeps status and tick.
    const std::vector<core::SavedJob> expected = {
        Job("/media/a.rm", core::DoneStatus, false), Job(" /media/tab\there\\back.rmvb ", ""),
        Job("/media/line\nbreak\r.ra", "", false), Job("/media/ü ñ.ram", core::FailedStatus), Job("/media/e.rm", "")};
    EXPECT_EQ(restored, expected);

    core::JobTable rows;
    core::AppendJobs(rows, restored);
    ASSERT_EQ(rows.RowCount(), 5);
    // Collecting from the filled table must give the same jobs, including the blanks around the
    // second caption.
    EXPECT_EQ(core::CollectJobList(rows, "MP3", {}).jobs, expected);
}

TEST(JobListFile, OnlyTheOutputsOfJobsNotDoneAreUnfinished)
{
    core::SavedJobList list = Sample();
    // Refers to job 0, which is done, so this claim must be missing from the result while those of
    // jobs 1 and 4 remain in their order.
    list.claims.push_back({0, "/out/a.mp3", {true, 1, 2, 3, 4, 5}});  // "Done": the file is whole
    const std::vector<core::OutputClaim> left = core::OutputsLeftUnfinished(list);
    ASSERT_EQ(left.size(), 2U);
    EXPECT_EQ(left[0].path, "/out/tab\there.mp3");
    EXPECT_EQ(left[1].path, "/out/e.mp3");
}

}  // namespace
