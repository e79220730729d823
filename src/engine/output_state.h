#pragma once
// What a run left under its output's name, read from the disk for the run's verdict.

#include <string>

#include "core/run_decisions.h"

namespace engine {

// Missing also for a folder of the output's name, which is no output; LookUpFailed when the disk
// would not say.
core::OutputState OutputStateOf(const std::string& path);

}  // namespace engine
