// The batch report's rows and page.
#include <gtest/gtest.h>

#include "core/batch_report.h"
#include "core/utf8_text.h"

namespace {

core::JobNotes Noted(std::string output, std::uint64_t bytes, double encoder, double run)
{
    core::JobNotes notes;
    notes.source = "/in/source.rm";  // every job the batch reached has its source noted
    notes.ended = true;
    notes.status = "Done";
    notes.outputPath = std::move(output);
    notes.outputBytes = bytes;
    notes.encoderSeconds = encoder;
    notes.runSeconds = run;
    notes.totalSeconds = run;
    return notes;
}

TEST(BatchReport, RowsFromTheJobsNotes)
{
    core::JobNotes done = Noted("/out/a.mp4", 3 * 1024 * 1024 / 2, 60, 20);
    done.check.checked = true;
    done.check.problems = {core::OutputProblem::NoSound};
    const core::ReportRow good = core::ReportRowOf("/in/a.rm", "Done", done);
    EXPECT_EQ(good.output, "/out/a.mp4");
    EXPECT_EQ(good.reason, "");
    EXPECT_DOUBLE_EQ(good.speed, 3);
    EXPECT_DOUBLE_EQ(good.secondsTaken, 20);
    EXPECT_EQ(good.check, "no sound");

    EXPECT_EQ(good.fate, core::JobFate::Done);
    core::JobNotes broken = Noted("/out/b.mp4", 0, 0, 1);
    broken.status = "Failed";
    broken.inputNotOpened = true;
    broken.lastErrorLine = "Invalid data found when processing input";
    EXPECT_EQ(core::ReportRowOf("/in/b.rm", "Failed", broken).reason,
              "the input is damaged or cannot be read (Invalid data found when processing input)");

    core::JobNotes notStarted;
    notStarted.startFailure = "Permission denied";
    EXPECT_EQ(core::FailureExplanation("Failed", notStarted), "the encoder could not be started (Permission denied)");
    EXPECT_EQ(core::FailureExplanation("Done", broken), "");

    // The encoder's line that a signal interrupted it says no more than the reason.
    core::JobNotes interrupted = Noted("/out/c.mp4", 0, 0, 1);
    interrupted.outsideSignal = 15;
    interrupted.lastErrorLine = "error: the conversion was interrupted by signal 15";
    EXPECT_EQ(core::FailureExplanation("Failed", interrupted), "the encoder was ended from outside (signal 15)");
}

TEST(BatchReport, PageHoldsEveryRowEscaped)
{
    std::vector<core::ReportRow> rows = {
        core::ReportRowOf("/in/<script>alert(1)</script> & \"x\".rm", "Done", Noted("/out/x.avi", 2048, 10, 5)),
        core::ReportRowOf("/in/b.rm", "Failed",
                          [] {
                              auto n = Noted("/out/b.avi", 0, 0, 1);
                              n.status = "Failed";
                              return n;
                          }()),
        // A row whose run left no word of its own still counts as not done.
        core::ReportRowOf("/in/c.rm", "50%",
                          [] {
                              auto n = Noted("/out/c.avi", 100, 1, 1);
                              n.status = "";
                              n.stoppedByUser = true;
                              return n;
                          }()),
    };
    // A job the user stopped did not fail: it counts apart.
    const core::BatchCounts counts = core::CountsOf(rows);
    EXPECT_EQ(counts.done, 1);
    EXPECT_EQ(counts.failed, 1);
    EXPECT_EQ(counts.stopped, 1);
    const std::string page = core::BatchReportHtml(rows, "2026-12-16 08:00");
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("/in/&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;x&quot;.rm"), std::string::npos);
    EXPECT_NE(page.find("1 done, 1 failed, 1 stopped."), std::string::npos);
    EXPECT_NE(page.find("2.0 KB"), std::string::npos);
    EXPECT_NE(page.find("2.0x"), std::string::npos);
    EXPECT_NE(page.find("stopped by the user"), std::string::npos);
    std::size_t rowCount = 0;
    for (std::size_t at = page.find("<tr"); at != std::string::npos; at = page.find("<tr", at + 1)) ++rowCount;
    EXPECT_EQ(rowCount, 4u);  // the heading and one a job

    // A name from an old code page: readable, and the page stays UTF-8.
    const std::string latin1 =
        core::BatchReportHtml({core::ReportRowOf("/in/caf\xe9.rm", "Done", Noted("/out/caf\xe9.avi", 1, 1, 1))}, "now");
    EXPECT_NE(latin1.find("/in/caf\xef\xbf\xbd.rm"), std::string::npos);
    EXPECT_TRUE(core::IsUtf8(latin1));
}

TEST(BatchReport, ASkippedJobIsNeitherDoneNorFailedAndSaysWhy)
{
    core::JobNotes gone;
    gone.source = "/in/gone.rm";
    gone.ended = true;
    gone.sourceLook.state = core::SourceState::Gone;
    core::JobNotes empty = gone;
    empty.sourceLook.state = core::SourceState::Empty;
    empty.status = "Failed";
    const std::vector<core::ReportRow> rows = {core::ReportRowOf("/in/a.rm", "Done", Noted("/out/a.avi", 9, 1, 1)),
                                               core::ReportRowOf("/in/gone.rm", "", gone),
                                               core::ReportRowOf("/in/empty.rm", "Failed", empty)};
    EXPECT_EQ(rows[1].fate, core::JobFate::Skipped);
    EXPECT_EQ(rows[1].reason, "the source file is gone");
    EXPECT_EQ(rows[2].fate, core::JobFate::Failed);
    EXPECT_EQ(rows[2].reason, "the file is empty");
    const core::BatchCounts counts = core::CountsOf(rows);
    EXPECT_EQ((std::vector<int>{counts.done, counts.failed, counts.skipped}), (std::vector<int>{1, 1, 1}));
    const std::string page = core::BatchReportHtml(rows, "2027-01-04 11:00");
    EXPECT_NE(page.find("1 done, 1 failed, 1 skipped."), std::string::npos);
    EXPECT_NE(page.find("<tr class=\"warned\"><td>/in/gone.rm</td><td></td><td>Skipped</td>"
                        "<td>the source file is gone</td>"),
              std::string::npos)
        << page;
}

TEST(BatchReport, NewestReportByName)
{
    EXPECT_EQ(core::ReportFileName("20261216-080000"), "batch-20261216-080000.html");
    // Stamps written year first sort by date as plain text. "batch-zz.txt" and "notes.html" would
    // sort after them, so names of another shape must be dropped before comparing.
    EXPECT_EQ(core::NewestReportName({"batch-20261216-080000.html", "batch-20261217-070000.html", "batch-zz.txt",
                                      "notes.html", "batch-.html"}),
              "batch-20261217-070000.html");
    EXPECT_EQ(core::NewestReportName({"other.html"}), "");
}

TEST(BatchReport, ByteSizes)
{
    // 1023 is the last count shown in bytes; 1536 / 1024 gives 1.5 KB. The ull suffix below keeps
    // the 5 GB product from overflowing an int.
    EXPECT_EQ(core::ByteSizeText(0), "0 B");
    EXPECT_EQ(core::ByteSizeText(1023), "1023 B");
    EXPECT_EQ(core::ByteSizeText(1536), "1.5 KB");
    EXPECT_EQ(core::ByteSizeText(5ull * 1024 * 1024 * 1024), "5.0 GB");
}

}  // namespace
