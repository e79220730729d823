/*
 * Bulk operations on the job rows and the texts and bar position that show progress; they keep no
 * state and act on the rows passed in.
 */
#include "core/job_list.h"

#include <algorithm>

namespace core {

namespace {
void SetAllChecked(JobRows& rows, bool checked)
{
    for (int row = 0; row < rows.RowCount(); ++row) rows.SetChecked(row, checked);
}
}  // namespace

// The fraction is cut, not rounded: 99.9 gives "99%", so "100%" appears only once 100 is reached.
std::string PercentText(double percent) { return std::to_string(static_cast<int>(std::min(percent, 100.0))) + "%"; }

int BarPosition(double percent) { return static_cast<int>(std::clamp(percent, 0.0, 100.0)); }

std::string OutputSizeText(const std::string& kilobytes)
{
    return kilobytes.empty() ? std::string() : "Output File Size : " + kilobytes + " KB";
}

void CheckAllItems(JobRows& rows) { SetAllChecked(rows, true); }

void UncheckAllItems(JobRows& rows) { SetAllChecked(rows, false); }

void DeleteSelectedItem(JobRows& rows)
{
    if (rows.SelectedIndex() >= 0) rows.RemoveSelected();
}

void ClearAllItems(JobRows& rows) { rows.RemoveAll(); }

}  // namespace core
