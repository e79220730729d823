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

    // Written by the conversion engine, read by the window.
    std::atomic<bool> ConversionRunning{false};
    std::atomic<int> CurrentJobIndex{0};  // the job id one job at a time runs

    // Window thread only.
    bool StartingUp = false;
    bool AnalysisRunning = false;
    bool AnalysisSplashHeld = false;
    bool ProbeFailed = false;
};

}  // namespace core
