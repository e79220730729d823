/*
 * Binds the builder to the caller's run state and to the real file-system functions.
 */
#include "app/command_wiring.h"

#include "engine/output_claims.h"
#include "platform/platform.h"

namespace app {

CommandWiring::CommandWiring(core::RunState& state)
    : builder(state, {platform::FolderExists, platform::CreateFolder, engine::LookAtOutputName, platform::MakeFolder})
{}

}  // namespace app
