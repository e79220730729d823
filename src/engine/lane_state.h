#pragma once
// What one lane of a batch keeps of the job it runs: the engine's own, shared by the lane's runs
// and reached by Stop from the host's thread.

#include <atomic>

#include "core/run_decisions.h"

namespace engine {

struct LaneState {
    std::atomic<bool> abortedByUser{false};  // Stop reached the running job
    std::atomic<bool> stallKilled{false};  // the watchdog ended the running encoder
    std::atomic<bool> retryPass{false};  // the running attempt is the job's retry
    std::atomic<int> currentJobId{0};  // the job the lane runs or ran last
    core::StallWatch watchdog;  // the running job's stall watchdog; the lane's thread only
};

}  // namespace engine
