#pragma once
// What the engine noted about each job of the last batch, by the job's id. The worker writes while
// the host reads (tooltips, reports), so every access takes the lock.

#include <functional>
#include <map>
#include <mutex>

#include "core/job_outcome.h"

namespace engine {

class JobNotesBook {
public:
    void Clear();
    void Change(int jobId, const std::function<void(core::JobNotes&)>& change);
    core::JobNotes Of(int jobId) const;  // empty notes for a job not noted
    std::map<int, core::JobNotes> All() const;

private:
    mutable std::mutex mutex_;
    std::map<int, core::JobNotes> notes_;
};

}  // namespace engine
