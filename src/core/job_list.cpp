#include "core/job_list.h"

namespace core {

namespace {
void SetAllChecked(JobRows& rows, bool checked)
{
    for (int row = 0; row < rows.RowCount(); ++row) rows.SetChecked(row, checked);
}
}  // namespace

void CheckAllItems(JobRows& rows) { SetAllChecked(rows, true); }

void UncheckAllItems(JobRows& rows) { SetAllChecked(rows, false); }

void DeleteSelectedItem(JobRows& rows)
{
    if (rows.SelectedIndex() >= 0) rows.RemoveSelected();
}

void ClearAllItems(JobRows& rows) { rows.RemoveAll(); }

}  // namespace core
