#pragma once
// The encoder call of one attempt of a job, from the job's row and the current settings.

#include <functional>
#include <string>

#include "core/controls.h"
#include "core/encoder_command.h"
#include "core/output_naming.h"
#include "core/recipes.h"
#include "core/run_state.h"

namespace core {

// The controls the build reads; the window's own, or fakes in tests.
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
    const Check& overwrite;   // whether an existing file of the output's name may be replaced
    const JobRows& rows;
};

// The file-system questions of a build, answered by the platform layer (or by tests).
struct OutputFileSystem {
    std::function<bool(const std::string& path)> folderExists;
    std::function<bool(const std::string& path)> createFolder;   // one level; false when it fails
    NameTest lookAtName;   // an existing file is Taken, never a folder of that name
};

// The message of the error raised when the output folder cannot be made.
inline constexpr const char* OutputFolderMessage =
    "Fail to create directory. Please choose a different directory \n\rand give the directory a new name";

// True when the extension is one of the outputs without pictures.
bool IsAudioOnlyOutput(const std::string& outputExtension);

class CommandBuilder : public EncoderCommandBuilder {
public:
    CommandBuilder(CommandControls controls, RunState& state, OutputFileSystem files);

    void BuildEncoderCommand(InputMode mode, const std::string& sourcePath, int jobIndex, EncoderCall& call) override;

private:
    CommandPieces BuildPieces(InputMode mode, const std::string& sourcePath, int jobIndex,
                              const std::string& outputPath) const;

    CommandControls c_;
    RunState& state_;
    OutputFileSystem files_;
};

}  // namespace core
