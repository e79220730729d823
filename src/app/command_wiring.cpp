#include "app/command_wiring.h"

#include "engine/output_claims.h"
#include "platform/platform.h"

namespace app {

CommandWiring::CommandWiring(QLineEdit* edit1Widget, QCheckBox* overwriteBox, core::RunState& state)
    : edit1(edit1Widget), checkBoxOverWrite(overwriteBox),
      builder(state, {platform::FolderExists, platform::CreateFolder, engine::LookAtOutputName})
{}

}  // namespace app
