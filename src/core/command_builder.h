#pragma once
// The encoder call of one attempt of a job, from the job and the choices it carries.

#include <functional>
#include <string>

#include "core/choice_menu.h"
#include "core/controls.h"
#include "core/encoder_command.h"
#include "core/output_naming.h"
#include "core/recipes.h"
#include "core/run_state.h"

namespace core {

// The controls a job's choices are taken from; the window's own, or fakes in tests.
struct CommandControls {
    const Selector& outputFormat;
    const Selector& videoCodec;
    const Selector& videoSize;
    const Selector& videoBitrate;
    const Selector& videoFramerate;
    const Selector& audioCodec;
    const Selector& audioBitrate;
    const Selector& audioChannels;
    const Selector& samplingRate;
    const Selector& aspectRatio;
    const Selector& letterBox;
    const TextField& outputFolder;
    const Check& overwrite;  // whether an existing file of the output's name may be replaced
};

Chosen ChosenOf(const Selector& selector);
Chosen ChosenOf(const ChoiceMenu& menu);
// The choices as the controls show them now, with the volume factor the track bar sends.
Choices ChoicesOf(const CommandControls& controls, const std::string& volumeFactor);
Choices ChoicesOf(const ChoiceSheet& sheet, const std::string& volumeFactor);

// The file-system questions of a build, answered by the platform layer (or by tests).
struct OutputFileSystem {
    std::function<bool(const std::string& path)> folderExists;
    std::function<bool(const std::string& path)> createFolder;  // one level; false when it fails
    NameTest lookAtName;  // an existing file is Taken, never a folder of that name
};

// The message of the error raised when the output folder cannot be made.
inline constexpr const char* OutputFolderMessage =
    "Fail to create directory. Please choose a different directory \n\rand give the directory a new name";

// True when the extension is one of the outputs without pictures.
bool IsAudioOnlyOutput(const std::string& outputExtension);

class CommandBuilder : public EncoderCommandBuilder {
public:
    CommandBuilder(RunState& state, OutputFileSystem files);

    void BuildEncoderCommand(InputMode mode, const Job& job, EncoderCall& call) override;

private:
    CommandPieces BuildPieces(InputMode mode, const Job& job, const std::string& outputPath) const;

    RunState& state_;
    OutputFileSystem files_;
};

}  // namespace core
