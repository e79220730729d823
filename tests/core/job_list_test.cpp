/*
 * Runs the bulk operations of a job list against a fake row container, then checks the texts and
 * the bar position that show a job's progress and output size. The operations change the fake in
 * place, and the tests read the result back from its captions, check marks and row count. Each
 * test builds its own rows, so the tests can run in any order.
 */
#include "core/job_list.h"

#include <gtest/gtest.h>

#include "fake_controls.h"

using fakes::FakeJobRows;

namespace {

FakeJobRows ThreeRows()
{
    FakeJobRows rows;
    // Each row gets six empty cell texts; the tests here look at captions, check marks and the row
    // count, not at the cells.
    for (const char* path : {"/v/a.rm", "/v/b.rm", "/v/c.rm"}) rows.Append(path, std::vector<std::string>(6));
    // With one row unchecked, CheckAllItems has something to change whatever state Append leaves
    // the others in.
    rows.rows[1].checked = false;
    return rows;
}

std::vector<std::string> Captions(const FakeJobRows& rows)
{
    std::vector<std::string> captions;
    for (const auto& row : rows.rows) captions.push_back(row.caption);
    return captions;
}

}  // namespace

TEST(JobListOperations, CheckAndUncheckAllReachEveryRow)
{
    FakeJobRows rows = ThreeRows();
    core::CheckAllItems(rows);
    for (const auto& row : rows.rows) EXPECT_TRUE(row.checked) << row.caption;
    core::UncheckAllItems(rows);
    for (const auto& row : rows.rows) EXPECT_FALSE(row.checked) << row.caption;
}

TEST(JobListOperations, EveryOperationOnAnEmptyListLeavesItEmpty)
{
    // The four functions need one common signature for this list to compile. Each pass makes a
    // fresh list, so one operation cannot hide what another did.
    for (auto operation : {core::CheckAllItems, core::UncheckAllItems, core::DeleteSelectedItem, core::ClearAllItems}) {
        FakeJobRows rows;
        operation(rows);
        EXPECT_EQ(rows.RowCount(), 0);
    }
}

TEST(JobListOperations, RemoveTakesOnlyTheSelectedRowAndKeepsTheOrder)
{
    FakeJobRows rows = ThreeRows();
    rows.selected = 1;
    core::DeleteSelectedItem(rows);
    EXPECT_EQ(Captions(rows), (std::vector<std::string>{"/v/a.rm", "/v/c.rm"}));
}

TEST(JobListOperations, RemoveWithoutSelectionChangesNothing)
{
    FakeJobRows rows = ThreeRows();
    // No selection is set here, so the test relies on a new FakeJobRows having none.
    core::DeleteSelectedItem(rows);
    EXPECT_EQ(Captions(rows), (std::vector<std::string>{"/v/a.rm", "/v/b.rm", "/v/c.rm"}));
}

TEST(JobListOperations, ClearRemovesEveryRow)
{
    FakeJobRows rows = ThreeRows();
    // A selection is set on purpose: an operation that removed just the selected row would leave
    // two rows and fail.
    rows.selected = 0;
    core::ClearAllItems(rows);
    EXPECT_EQ(rows.RowCount(), 0);
}

TEST(JobListTexts, PercentBarAndOutputSize)
{
    // An encoder may report more time than the source's duration, and sound before any picture.
    struct Case {
        double percent;
        const char* text;
        int bar;
    } cases[] = {{0, "0%", 0}, {42.9, "42%", 42}, {100, "100%", 100}, {250, "100%", 100}, {-3, "-3%", 0}};
    // Fractions are cut, not rounded: 42.9 gives 42 in both text and bar. Above 100 both stop at
    // 100, but below zero the bar alone is held at 0 while the text keeps "-3%".
    for (const Case& c : cases) {
        EXPECT_EQ(core::PercentText(c.percent), c.text) << c.percent;
        EXPECT_EQ(core::BarPosition(c.percent), c.bar) << c.percent;
    }
    EXPECT_EQ(core::OutputSizeText("123"), "Output File Size : 123 KB");
    // Without a size there is no label either, rather than a label with a gap in it.
    EXPECT_EQ(core::OutputSizeText(""), "");
}
