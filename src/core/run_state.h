#pragma once
// The run state of a batch: where the encoder is, and the flags that the conversion worker and its
// host's thread both touch (atomics). The window's and the intake's own flags live with them.

#include <atomic>
#include <string>

#include "core/run_decisions.h"

namespace core {

struct RunState {
    std::string appFolder;  // program folder, with a trailing separator
    // The encoder's file name in AppFolder.
    std::string encoderName = "vtrans";

    // Written by the conversion engine, read by the window.
    std::atomic<bool> conversionRunning{false};
    std::atomic<int> currentJobIndex{0};  // the job id one job at a time runs
};

}  // namespace core
