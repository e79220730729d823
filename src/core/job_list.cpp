#include "core/job_list.h"

#include <algorithm>

namespace core {

// The fraction is cut, not rounded: 99.9 gives "99%", so "100%" appears only once 100 is reached.
std::string PercentText(double percent) { return std::to_string(static_cast<int>(std::min(percent, 100.0))) + "%"; }

int BarPosition(double percent) { return static_cast<int>(std::clamp(percent, 0.0, 100.0)); }

std::string OutputSizeText(const std::string& kilobytes)
{
    return kilobytes.empty() ? std::string() : "Output File Size : " + kilobytes + " KB";
}

void CheckAllItems(JobTable& jobs) { jobs.SetAllChecked(true); }

void UncheckAllItems(JobTable& jobs) { jobs.SetAllChecked(false); }

void DeleteSelectedItem(JobTable& jobs, int selectedRow)
{
    if (selectedRow >= 0) jobs.Remove(selectedRow);
}

void ClearAllItems(JobTable& jobs) { jobs.RemoveAll(); }

bool TickOnlyFailed(JobTable& jobs, const std::function<bool(int jobId)>& failed)
{
    std::vector<bool> ticks(static_cast<std::size_t>(jobs.RowCount()));
    for (std::size_t row = 0; row < ticks.size(); ++row) ticks[row] = failed(jobs.IdOf(static_cast<int>(row)));
    if (std::find(ticks.begin(), ticks.end(), true) == ticks.end()) return false;
    for (std::size_t row = 0; row < ticks.size(); ++row) jobs.SetChecked(static_cast<int>(row), ticks[row]);
    return true;
}

}  // namespace core
