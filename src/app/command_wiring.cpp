#include "app/command_wiring.h"

#include "intake/output_names.h"
#include "platform/platform.h"

namespace app {

CommandWiring::CommandWiring(QLineEdit* edit1Widget, QCheckBox* overwriteBox, core::RunState& state)
    : edit1(edit1Widget), checkBoxOverWrite(overwriteBox),
      builder(state, {platform::FolderExists, platform::CreateFolder, intake::LookAtOutputName})
{}

std::unique_ptr<core::EncoderCommandBuilder>
ClaimingCommandBuilder(core::RunState& laneState,
                       std::function<platform::NameRefusal(const std::string& path)> claimName)
{
    core::OutputFileSystem files{
        platform::FolderExists, platform::CreateFolder,
        [claim = std::move(claimName)](const std::string& path) { return intake::NameLookOf(claim(path), path); }};
    return std::make_unique<core::CommandBuilder>(laneState, std::move(files));
}

}  // namespace app
