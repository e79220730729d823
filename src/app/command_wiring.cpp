/*
 * Hands the encoder-call builder its run state and the functions through which it reaches folders
 * and output names.
 */
#include "app/command_wiring.h"

#include "intake/output_names.h"
#include "platform/platform.h"

namespace app {

CommandWiring::CommandWiring(QLineEdit* edit1Widget, QCheckBox* overwriteBox, core::RunState& state)
    : edit1(edit1Widget),
      checkBoxOverWrite(overwriteBox),
      builder(state, {platform::FolderExists, platform::CreateFolder, intake::LookAtOutputName})
{
}

}  // namespace app
