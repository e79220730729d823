#pragma once
// The job list's own operations. None of them asks for confirmation.

#include "core/controls.h"

namespace core {

// The job list's columns after the file name, in the order of the row's sub-items.
enum JobColumn : int {
    VideoSizeColumn = 0,
    FrameRateColumn = 1,
    DurationColumn = 2,
    OutputColumn = 3,
    ProgressColumn = 4,
    FramesColumn = 5,
    JobSubItemCount = 6,
};

void CheckAllItems(JobRows& rows);
void UncheckAllItems(JobRows& rows);
void DeleteSelectedItem(JobRows& rows);   // nothing happens without a selected row
void ClearAllItems(JobRows& rows);

}  // namespace core
