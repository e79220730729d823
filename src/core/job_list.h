#pragma once
// The job list's own operations. None of them asks for confirmation.

#include <functional>

#include "core/job_table.h"
#include "core/user_text.h"

namespace core {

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

void CheckAllItems(JobTable& jobs);
void UncheckAllItems(JobTable& jobs);
void DeleteSelectedItem(JobTable& jobs, int selectedRow);  // -1: nothing is selected, nothing happens
void ClearAllItems(JobTable& jobs);
// Ticks the rows whose job failed and unticks the others; with none failed, changes nothing and
// returns false.
bool TickOnlyFailed(JobTable& jobs, const std::function<bool(int jobId)>& failed);

}  // namespace core
