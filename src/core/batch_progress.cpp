#include "core/batch_progress.h"

#include <algorithm>

namespace core {

void BatchProgress::JobAt(int jobId, double percent) { running_[jobId] = std::clamp(percent, 0.0, 100.0); }

void BatchProgress::JobFinished(int jobId)
{
    running_.erase(jobId);
    finished_ = std::min(finished_ + 1, jobs_ - skipped_);
}

void BatchProgress::JobSkipped(int jobId)
{
    running_.erase(jobId);
    skipped_ = std::min(skipped_ + 1, jobs_ - finished_);
}

double BatchProgress::Percent() const
{
    if (jobs_ <= 0) return 0;
    double share = finished_ + skipped_;
    for (const auto& [job, percent] : running_) share += percent / 100.0;
    return std::min(100.0, share / jobs_ * 100.0);
}

std::optional<TimeLeft> BatchProgress::Estimate(double wallSeconds) const
{
    // The batch as one source of 100 "seconds", one for each percent.
    return EstimateTimeLeft(Percent(), wallSeconds, 100.0);
}

}  // namespace core
