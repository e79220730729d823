#pragma once
// The encoder call of one attempt of a job, from what the job carries.

#include <functional>
#include <string>

#include "core/choice_menu.h"
#include "core/controls.h"
#include "core/encoder_command.h"
#include "core/output_naming.h"
#include "core/recipes.h"
#include "core/run_state.h"

namespace core {

// The controls a job's settings are taken from; the window's own, or fakes in tests.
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

// The settings as the controls show them now.
ChoiceSheet SheetOf(const CommandControls& controls);

// The file-system questions of a build, answered by the platform layer (or by tests).
struct OutputFileSystem {
    std::function<bool(const std::string& path)> folderExists;
    std::function<bool(const std::string& path)> createFolder;  // one level; false when it fails
    NameTest lookAtName;  // for builds given no test of their own: an existing file is Taken, never a folder
    // One level of a kept folder's path: empty when the folder is there afterwards, otherwise why
    // not in the system's words. Only jobs that keep their folder ask.
    std::function<std::string(const std::string& path)> makeFolder = {};
};

// The message of the error raised when the output folder cannot be made.
inline constexpr const char* OutputFolderMessage =
    "Fail to create directory. Please choose a different directory \n\rand give the directory a new name";

// True when the extension is one of the outputs without pictures.
bool IsAudioOnlyOutput(const std::string& outputExtension);

// Builds over the program's folder and encoder name; reads nothing else of the run state.
class CommandBuilder : public EncoderCommandBuilder {
public:
    CommandBuilder(const RunState& state, OutputFileSystem files);

    EncoderCall Build(InputMode mode, const Job& job, const NameTest& lookAtName) const override;
    // With the file system's own look at names.
    EncoderCall Build(InputMode mode, const Job& job) const { return Build(mode, job, files_.lookAtName); }

private:
    CommandPieces BuildPieces(InputMode mode, const Job& job, const std::string& outputPath) const;
    // The job's kept folders below the output folder, made as needed; throws OutputNameError.
    void MakeKeptFolders(const std::string& outputFolder, const KeptFolder& kept) const;

    const RunState& state_;
    OutputFileSystem files_;
};

}  // namespace core
