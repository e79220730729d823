#pragma once
// The main window's shared run-state. The flags that the conversion worker and the window thread both
// touch are atomics; the rest belongs to the window thread alone.

#include <atomic>
#include <string>

#include "core/run_decisions.h"

namespace core {

struct RunState {
    std::string AppFolder;  // program folder, with a trailing separator
    // The encoder's file name in AppFolder.
    std::string EncoderName = "vtrans";

    // Written on one thread and read on the other.
    std::atomic<bool> ConversionRunning{false};
    std::atomic<bool> StopRequested{false};
    std::atomic<bool> AbortedByUser{false};
    std::atomic<bool> StallKilled{false};
    std::atomic<int> CurrentJobIndex{0};

    // Worker-side bookkeeping of one batch.
    std::atomic<bool> RetryPass{false};
    std::atomic<int> AnyJobStarted{0};
    StallWatch Watchdog;  // the running job's stall watchdog

    // Window thread only.
    std::atomic<bool> ShutdownPending{false};
    int ShutdownCountdown = 0;
    int SelectedFormatIndex = 0;
    std::string VolumeFactor = "50";
    int DropDownItemCount = 0;
    bool StartingUp = false;
    bool AnalysisRunning = false;
    bool AnalysisSplashHeld = false;
    bool ProbeFailed = false;
};

}  // namespace core
