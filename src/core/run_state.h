#pragma once
// Where a batch's encoder is: the program folder and the encoder's file name in it, set by the
// host before its first batch and only read afterwards. Whether a batch runs and which job it runs
// the host learns from the engine (ConversionEngine::Running(), its job updates); the window's and
// the intake's own flags live with them.

#include <string>

namespace core {

struct RunState {
    std::string appFolder;  // program folder, with a trailing separator
    // The encoder's file name in appFolder.
    std::string encoderName = "vtrans";
};

}  // namespace core
