#pragma once
// The job list's own operations. None of them asks for confirmation.

#include "core/controls.h"
#include "core/user_text.h"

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

// The words a job's progress column ends with. The program reads them back, so they stay in English
// there; the window shows them translated.
inline constexpr const char* DoneStatus = USER_TEXT("Done");
inline constexpr const char* FailedStatus = USER_TEXT("Failed");
inline constexpr const char* AbortedStatus = USER_TEXT("Aborted");
inline constexpr const char* RescanStatus = USER_TEXT("Re-scan");  // the other input mode is tried next

// What a run's progress shows: the progress column ("42%", never past 100) and the bar (0 to 100).
std::string PercentText(double percent);
int BarPosition(double percent);
// The status bar's text for the output's size in kilobytes, as the encoder gave it; empty for none.
std::string OutputSizeText(const std::string& kilobytes);

void CheckAllItems(JobRows& rows);
void UncheckAllItems(JobRows& rows);
void DeleteSelectedItem(JobRows& rows);  // nothing happens without a selected row
void ClearAllItems(JobRows& rows);

}  // namespace core
