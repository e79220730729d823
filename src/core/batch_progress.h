#pragma once
// The progress of a batch as its bar and its status text show it: the jobs of the batch counted by
// what became of them, the running jobs' share, and the batch's time left.

#include <map>
#include <optional>
#include <set>

#include "core/job_outcome.h"
#include "core/time_left.h"

namespace core {

// Jobs counted by their fate (FateOf); the jobs left out are not counted.
struct BatchCounts {
    int done = 0;
    int failed = 0;
    int skipped = 0;
    int stopped = 0;
    void Add(JobFate fate);
    int Ended() const { return done + failed + skipped + stopped; }
};

class BatchProgress {
public:
    // The jobs ticked as the batch begins.
    explicit BatchProgress(std::set<int> ticked = {});

    void JobAt(int jobId, double percent);  // a running job's percent; may pass 100
    // The batch is done with the job, which ended as its last update's notes say. A job unticked
    // before the batch reached it leaves the batch; one ticked meanwhile and reached joins it.
    JobFate JobEnded(int jobId, const JobNotes& outcome);

    // The jobs of the batch, the ended ones among them counted by their fate.
    int Jobs() const { return jobs_; }
    const BatchCounts& Counts() const { return counts_; }
    // Of the whole batch, 0 to 100; a running job counts with its share, an ended one as done with.
    double Percent() const;
    // The time the batch still needs at the pace it has had for wallSeconds; nothing before any
    // progress.
    std::optional<TimeLeft> Estimate(double wallSeconds) const;

private:
    std::set<int> ticked_;
    int jobs_;
    BatchCounts counts_;
    std::map<int, double> running_;  // by job id
};

}  // namespace core
