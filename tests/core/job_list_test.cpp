/*
 * Exercises the job table on its own, then the list operations that act through it, and last the
 * texts and bar positions made from progress figures. The table tests build a fresh table, change
 * it and read the rows back. For notices, a RecordingWatcher writes down each call with the row
 * count at that moment, so the expected strings fix both their order and whether the change had
 * already happened. Rows are positions that shift on removal, while ids stay with their jobs.
 */
#include "core/job_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The notices a view would get, in order, with what the table holds when each comes.
struct RecordingWatcher : core::JobTableWatcher {
    explicit RecordingWatcher(const core::JobTable& watched) : table(watched) {}
    void RowsToBeAdded(int first, int last) override { Note("to add", first, last); }
    // The closing notices carry no range, so -1 takes the place of both ends and the text becomes
    // "added -1--1 of 1".
    void RowsAdded() override { Note("added", -1, -1); }
    void RowsToBeRemoved(int first, int last) override { Note("to remove", first, last); }
    void RowsRemoved() override { Note("removed", -1, -1); }
    void TicksChanged(int first, int last) override { Note("ticks", first, last); }
    void SubItemsChanged(int first, int last, int subItem) override
    {
        Note("sub-item " + std::to_string(subItem), first, last);
    }
    // RowCount is read while the notice is being delivered. That is how "to add 0-0 of 0" followed
    // by "added -1--1 of 1" proves that the first comes before the row exists and the second
    // after.
    void Note(const std::string& what, int first, int last)
    {
        notices.push_back(what + " " + std::to_string(first) + "-" + std::to_string(last) + " of " +
                          std::to_string(table.RowCount()));
    }
    const core::JobTable& table;
    std::vector<std::string> notices;
};

// Leaves the ticks mixed (on, off, on), so ticking all and unticking all both have something to
// change.
void AddThree(core::JobTable& jobs)
{
    for (const char* path : {"/v/a.rm", "/v/b.rm", "/v/c.rm"}) jobs.Append(path, std::vector<std::string>(6));
    jobs.SetChecked(1, false);
}

std::vector<std::string> Sources(const core::JobTable& jobs)
{
    std::vector<std::string> sources;
    sources.reserve(static_cast<std::size_t>(jobs.RowCount()));
    for (int row = 0; row < jobs.RowCount(); ++row) sources.push_back(jobs.Source(row));
    return sources;
}

std::vector<bool> Ticks(const core::JobTable& jobs)
{
    std::vector<bool> ticks;
    ticks.reserve(static_cast<std::size_t>(jobs.RowCount()));
    for (int row = 0; row < jobs.RowCount(); ++row) ticks.push_back(jobs.Checked(row));
    return ticks;
}

}  // namespace

TEST(JobTable, IdsStayWithTheirJobsAndAreNeverGivenAgain)
{
    core::JobTable jobs;
    AddThree(jobs);
    const int lastId = jobs.IdOf(2);
    jobs.Remove(0);
    EXPECT_EQ(jobs.RowOf(lastId), 1);
    EXPECT_EQ(jobs.Source(jobs.RowOf(lastId)), "/v/c.rm");
    // Ids go up by one per append here, so the id before that of the new first row belonged to the
    // row just removed. It must find nothing, not the row that moved into its place.
    EXPECT_EQ(jobs.RowOf(jobs.IdOf(0) - 1), -1);  // the removed job's id
    // Emptying the table must not restart the numbering, or an id kept from before would point at
    // the new job.
    jobs.RemoveAll();
    const int next = jobs.Append("/v/d.rm", {});
    EXPECT_GT(next, lastId);
    EXPECT_EQ(jobs.RowOf(lastId), -1);
    EXPECT_EQ(jobs.RowOf(next), 0);
}

TEST(JobTable, EveryJobHasSixSubItemsWhateverItWasGiven)
{
    core::JobTable jobs;
    jobs.Append("/v/short.rm", {"320 x 240", "25"});
    // Seven texts are given where a job has six, so "f" is the last one that a column can show.
    jobs.Append("/v/long.rm", {"a", "b", "c", "d", "e", "f", "g"}, false);
    EXPECT_EQ(jobs.SubItem(0, core::FrameRateColumn), "25");
    EXPECT_EQ(jobs.SubItem(0, core::FramesColumn), "");
    EXPECT_EQ(jobs.SubItem(1, core::FramesColumn), "f");
    EXPECT_EQ(Ticks(jobs), (std::vector<bool>{true, false}));
    // Asking for what the table does not have is the caller's fault, never another job's texts.
    EXPECT_THROW(jobs.SubItem(0, core::JobSubItemCount), std::out_of_range);
    EXPECT_THROW(jobs.SetSubItem(2, core::ProgressColumn, "Done"), std::out_of_range);
    EXPECT_THROW(jobs.Remove(-1), std::out_of_range);
    EXPECT_EQ(jobs.RowCount(), 2);
}

TEST(JobTable, TheWatcherHearsOfEachChangeAroundIt)
{
    core::JobTable jobs;
    RecordingWatcher watcher(jobs);
    jobs.SetWatcher(&watcher);
    jobs.Append("/v/a.rm", {});
    jobs.Append("/v/b.rm", {});
    jobs.SetSubItem(1, core::ProgressColumn, "42%");
    jobs.SetSubItem(1, core::ProgressColumn, "42%");  // no change, no notice
    jobs.SetChecked(0, true);  // likewise
    jobs.SetChecked(0, false);
    jobs.SetSubItemOfAll(core::OutputColumn, "MP3");
    // Row 1 is ticked already and only row 0 changes, yet one notice covers the whole range 0-1.
    jobs.SetAllChecked(true);
    jobs.Remove(0);
    jobs.RemoveAll();
    jobs.RemoveAll();  // already empty
    jobs.SetAllChecked(false);
    const std::vector<std::string> expected = {"to add 0-0 of 0",     "added -1--1 of 1",    "to add 1-1 of 1",
                                               "added -1--1 of 2",    "sub-item 4 1-1 of 2", "ticks 0-0 of 2",
                                               "sub-item 3 0-1 of 2", "ticks 0-1 of 2",      "to remove 0-0 of 2",
                                               "removed -1--1 of 1",  "to remove 0-0 of 1",  "removed -1--1 of 0"};
    EXPECT_EQ(watcher.notices, expected);
    jobs.SetWatcher(nullptr);
    jobs.Append("/v/c.rm", {});
    EXPECT_EQ(watcher.notices.size(), expected.size());
}

TEST(JobListOperations, CheckAndUncheckAllReachEveryRow)
{
    core::JobTable jobs;
    AddThree(jobs);
    core::CheckAllItems(jobs);
    EXPECT_EQ(Ticks(jobs), (std::vector<bool>{true, true, true}));
    core::UncheckAllItems(jobs);
    EXPECT_EQ(Ticks(jobs), (std::vector<bool>{false, false, false}));
}

TEST(JobListOperations, EveryOperationOnAnEmptyListLeavesItEmpty)
{
    // The three functions share one signature, which lets the braced list hold them as plain
    // function pointers.
    for (auto operation : {core::CheckAllItems, core::UncheckAllItems, core::ClearAllItems}) {
        core::JobTable jobs;
        operation(jobs);
        EXPECT_EQ(jobs.RowCount(), 0);
    }
    core::JobTable jobs;
    // Row -1 means that nothing is selected. The operation has to absorb it, because
    // JobTable::Remove throws on -1.
    core::DeleteSelectedItem(jobs, -1);
    EXPECT_EQ(jobs.RowCount(), 0);
}

TEST(JobListOperations, RemoveTakesOnlyTheSelectedRowAndKeepsTheOrder)
{
    core::JobTable jobs;
    AddThree(jobs);
    core::DeleteSelectedItem(jobs, -1);
    EXPECT_EQ(Sources(jobs), (std::vector<std::string>{"/v/a.rm", "/v/b.rm", "/v/c.rm"}));
    core::DeleteSelectedItem(jobs, 1);
    EXPECT_EQ(Sources(jobs), (std::vector<std::string>{"/v/a.rm", "/v/c.rm"}));
    core::ClearAllItems(jobs);
    EXPECT_EQ(jobs.RowCount(), 0);
}

TEST(JobListTexts, PercentBarAndOutputSize)
{
    // An encoder may report more time than the source's duration, and sound before any picture.
    struct Case {
        double percent;
        const char* text;
        int bar;
    } cases[] = {{0, "0%", 0}, {42.9, "42%", 42}, {100, "100%", 100}, {250, "100%", 100}, {-3, "-3%", 0}};
    // Fractions are cut, not rounded, so 42.9 gives 42. Text and bar both stop at 100, but below
    // zero they part: -3 is still written as "-3%" while the bar stays at 0.
    for (const Case& c : cases) {
        EXPECT_EQ(core::PercentText(c.percent), c.text) << c.percent;
        EXPECT_EQ(core::BarPosition(c.percent), c.bar) << c.percent;
    }
    EXPECT_EQ(core::OutputSizeText("123"), "Output File Size : 123 KB");
    EXPECT_EQ(core::OutputSizeText(""), "");
}
