#pragma once
// The progress of a batch whose jobs run side by side, as one bar and one status text show it: the
// jobs done of all, with the running jobs' share, and the batch's time left.

#include <map>
#include <optional>

#include "core/time_left.h"

namespace core {

class BatchProgress {
public:
    explicit BatchProgress(int jobs) : jobs_(jobs) {}

    void JobAt(int jobId, double percent);  // a running job's percent; may pass 100
    void JobFinished(int jobId);
    void JobSkipped(int jobId);  // passed over: its source was gone when the batch reached it

    int Jobs() const { return jobs_; }
    int Finished() const { return finished_; }  // the jobs converted or failed, not those skipped
    int Skipped() const { return skipped_; }
    // Of the whole batch, 0 to 100; a running job counts with its share, a skipped one as done with.
    double Percent() const;
    // The time the batch still needs at the pace it has had for wallSeconds; nothing before any
    // progress.
    std::optional<TimeLeft> Estimate(double wallSeconds) const;

private:
    int jobs_;
    int finished_ = 0;
    int skipped_ = 0;
    std::map<int, double> running_;  // by job id
};

}  // namespace core
