#pragma once
// The main window's shared run-state. The flags that the conversion worker and the window thread both
// touch are atomics; the rest belongs to the window thread alone.

#include <atomic>
#include <mutex>
#include <string>

#include "core/run_decisions.h"

namespace core {

// Text shared between the two threads; every access takes the lock.
class LockedText {
public:
    std::string Get() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return text_;
    }
    void Set(std::string text) {
        std::lock_guard<std::mutex> lock(mutex_);
        text_ = std::move(text);
    }

private:
    mutable std::mutex mutex_;
    std::string text_;
};

struct RunState {
    std::string AppFolder;                       // program folder, with a trailing separator
    // The encoder's file name in AppFolder, which is also the name it is ended by. Tests give their
    // own encoders names of their own, so that ending by name never reaches another program's.
    std::string EncoderName = "vtrans";

    // Written on one thread and read on the other.
    std::atomic<bool> ConversionRunning{false};
    std::atomic<bool> StopRequested{false};
    std::atomic<bool> AbortedByUser{false};
    std::atomic<bool> StallKilled{false};
    std::atomic<int> CurrentJobIndex{0};
    LockedText CurrentFramesText;               // the run's latest frame count, once FramesReported
    std::atomic<bool> FramesReported{false};

    // Worker-side bookkeeping of one batch.
    std::atomic<bool> RetryPass{false};
    std::atomic<int> AnyJobStarted{0};
    std::string OutputExtension;
    std::string OutputFilePath;
    StallWatch Watchdog;                         // window thread, while a run goes on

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
