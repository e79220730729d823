/*
 * Keeps a batch's job total, its ended counts and the running jobs' percents in step, and derives
 * the percent and time left from them. JobAt refreshes a running job; JobEnded takes it out and
 * counts it, so it must be called once for each job.
 */
#include "core/batch_progress.h"

#include <algorithm>

namespace core {

void BatchCounts::Add(JobFate fate)
{
    switch (fate) {
    case JobFate::Done: ++done; break;
    case JobFate::Failed: ++failed; break;
    case JobFate::Skipped: ++skipped; break;
    case JobFate::Stopped: ++stopped; break;
    case JobFate::LeftOut: break;
    }
}

BatchProgress::BatchProgress(std::set<int> ticked) : ticked_(std::move(ticked)), jobs_(static_cast<int>(ticked_.size()))
{}

void BatchProgress::JobAt(int jobId, double percent) { running_[jobId] = std::clamp(percent, 0.0, 100.0); }

JobFate BatchProgress::JobEnded(int jobId, const JobNotes& outcome)
{
    running_.erase(jobId);
    const JobFate fate = FateOf(outcome);
    const bool tickedAtStart = ticked_.erase(jobId) > 0;
    if (tickedAtStart && fate == JobFate::LeftOut) --jobs_;
    if (!tickedAtStart && fate != JobFate::LeftOut) ++jobs_;
    counts_.Add(fate);
    return fate;
}

double BatchProgress::Percent() const
{
    if (jobs_ <= 0) return 0;
    double share = counts_.Ended();
    for (const auto& [job, percent] : running_) share += percent / 100.0;
    // With 4 jobs, one ended and one at 50, the share is 1.5 and the result 37.5. The cap is
    // needed because a job ticked meanwhile adds its share before JobEnded adds it to jobs_.
    return std::min(100.0, share / jobs_ * 100.0);
}

std::optional<TimeLeft> BatchProgress::Estimate(double wallSeconds) const
{
    // The batch as one source of 100 "seconds", one for each percent.
    return EstimateTimeLeft(Percent(), wallSeconds, 100.0);
}

}  // namespace core
