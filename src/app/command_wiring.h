#pragma once
// The encoder-call builder of the main window.

#include "core/command_builder.h"

namespace app {

struct CommandWiring {
    explicit CommandWiring(core::RunState& state);

    // Reads only the jobs it is given, so it may be called from any thread.
    core::CommandBuilder builder;
};

}  // namespace app
