#include "core/command_builder.h"

#include <array>
#include <string_view>
#include <vector>

#include "core/input_mode.h"
#include "core/letterbox.h"
#include "core/option_builders.h"
#include "core/text_rules.h"

namespace core {

namespace {

constexpr std::array<std::string_view, 13> AudioOnlyExtensions = {"mp3", "mp2", "m4a", "wav", "ogg",  "aac", "au",
                                                                  "wma", "ra",  "ac3", "cda", "opus", "flac"};

// Read through the system's own filters: the encoder's tolerant input mode.

constexpr int LetterBoxItem = 1;

// The no-audio switch and the volume option that follow the channel option.
std::string VolumeOptions(const std::string& volumeFactor, bool audioOnly)
{
    if (volumeFactor == "0") return audioOnly ? std::string() : std::string(" -an ");
    if (volumeFactor == "50") return {};
    return " -vol_factor \"" + volumeFactor + "\"";
}

// The argument list of the call: the recipe's option text is cut into arguments between the
// paths, and each path is one argument whatever it holds.
std::vector<std::string> ArgumentsOf(const Recipe& recipe, const CommandPieces& pieces,
                                     const std::vector<std::string>& prefixArguments, const std::string& input,
                                     const std::string& output)
{
    std::vector<std::string> arguments;
    std::string options;
    auto flushOptions = [&] {
        for (std::string& argument : SplitCommandText(options)) arguments.push_back(std::move(argument));
        options.clear();
    };
    for (const RecipeItem& item : recipe.items) {
        switch (item.piece) {
        case Piece::Prefix:
            flushOptions();
            arguments.insert(arguments.end(), prefixArguments.begin(), prefixArguments.end());
            break;
        case Piece::Input:
            flushOptions();
            arguments.push_back(input);
            break;
        case Piece::Output:
            flushOptions();
            // A free argument that starts with a dash would read as an option.
            arguments.push_back(output.starts_with('-') ? "./" + output : output);
            break;
        case Piece::Fragment: options += item.fragment; break;
        default: options += pieces.Text(item.piece); break;
        }
    }
    flushOptions();
    return arguments;
}

}  // namespace

bool IsAudioOnlyOutput(const std::string& outputExtension)
{
    for (std::string_view extension : AudioOnlyExtensions)
        if (extension == outputExtension) return true;
    return false;
}

Chosen ChosenOf(const Selector& selector) { return {selector.ItemIndex(), selector.Text()}; }
Chosen ChosenOf(const ChoiceMenu& menu) { return {menu.index, menu.Text()}; }

namespace {

std::string FolderOf(const TextField& field) { return field.Text(); }
std::string FolderOf(const std::string& folder) { return folder; }
bool OverwriteOf(const Check& box) { return box.Checked(); }
bool OverwriteOf(bool overwrite) { return overwrite; }

// The window's controls and the settings as values name their parts alike.
template <typename Settings>
Choices ChoicesFrom(const Settings& controls, const std::string& volumeFactor)
{
    Choices choices;
    choices.format = ChosenOf(controls.outputFormat).text;
    choices.videoCodec = ChosenOf(controls.videoCodec);
    choices.videoSize = ChosenOf(controls.videoSize);
    choices.videoBitrate = ChosenOf(controls.videoBitrate);
    choices.videoFramerate = ChosenOf(controls.videoFramerate);
    choices.audioCodec = ChosenOf(controls.audioCodec);
    choices.audioBitrate = ChosenOf(controls.audioBitrate);
    choices.audioChannels = ChosenOf(controls.audioChannels);
    choices.samplingRate = ChosenOf(controls.samplingRate);
    choices.aspectRatio = ChosenOf(controls.aspectRatio);
    choices.letterBox = ChosenOf(controls.letterBox);
    choices.volumeFactor = volumeFactor;
    choices.outputFolder = FolderOf(controls.outputFolder);
    choices.overwrite = OverwriteOf(controls.overwrite);
    return choices;
}

}  // namespace

Choices ChoicesOf(const CommandControls& controls, const std::string& volumeFactor)
{
    return ChoicesFrom(controls, volumeFactor);
}

Choices ChoicesOf(const ChoiceSheet& sheet, const std::string& volumeFactor)
{
    return ChoicesFrom(sheet, volumeFactor);
}

CommandBuilder::CommandBuilder(RunState& state, OutputFileSystem files) : state_(state), files_(std::move(files)) {}

CommandPieces CommandBuilder::BuildPieces(InputMode mode, const Job& job, const std::string& outputPath) const
{
    const Choices& c = job.choices;
    CommandPieces p;
    p.Prefix = "\"" + state_.AppFolder + state_.EncoderName +
        (mode == InputMode::QuickTime ? "\" -@ -y  -f qt -i \"" : "\" -@ -y  -i \"");
    if (mode == InputMode::Tolerant) p.Prefix += TolerantInputPrefix;
    p.Input = job.source + "\"";
    p.Output = " \"" + outputPath + "\"";

    const bool audioOnly = IsAudioOnlyOutput(state_.OutputExtension);
    p.VideoCodec = VideoCodecOption(c.videoCodec);
    const std::string audioCodec = AudioCodecOption(c.audioCodec);
    p.VideoSize = VideoSizeOption(job.sourceVideoSize, c.videoSize);
    if (c.letterBox.index == LetterBoxItem && !audioOnly)
        p.VideoSize = LetterboxedSize(job.sourceVideoSize, p.VideoSize);

    p.VideoBitrate = VideoBitrateOption(c.videoBitrate);
    p.FrameRate = FrameRateOption(c.videoFramerate);
    p.AudioBitrate = AudioBitrateOption(c.audioBitrate);
    p.SampleRate = SampleRateOption(c.samplingRate);
    p.AudioChannels = ChannelsOption(c.audioChannels) + VolumeOptions(c.volumeFactor, audioOnly);
    p.AspectAudioCodec = AspectOption(c.aspectRatio) + audioCodec;
    return p;
}

void CommandBuilder::BuildEncoderCommand(InputMode mode, const Job& job, EncoderCall& call)
{
    const std::string& sourcePath = job.source;
    const std::string& folderText = job.choices.outputFolder;
    const std::string folder = Trim(folderText);
    if (!files_.folderExists(folder) && !files_.createFolder(folder)) throw OutputFolderError(OutputFolderMessage);

    const std::string extension = "." + state_.OutputExtension;
    const OutputName named = OutputBase(folderText, sourcePath, extension, job.choices.overwrite, files_.lookAtName);
    if (named.base.empty()) {
        state_.OutputFilePath.clear();
        throw OutputNameError(named.problem);
    }
    const std::string outputPath = named.base + extension;
    state_.OutputFilePath = outputPath;

    const std::string& formatText = job.choices.format;
    const Recipe* recipe = FindRecipe(formatText);
    if (!recipe) return;

    const CommandPieces pieces = BuildPieces(mode, job, outputPath);
    AppendFormatOptions(pieces, formatText, call.text);

    std::vector<std::string> prefixArguments = {state_.AppFolder + state_.EncoderName, "-@", "-y"};
    if (mode == InputMode::QuickTime) prefixArguments.insert(prefixArguments.end(), {"-f", "qt"});
    prefixArguments.push_back("-i");
    const std::string input =
        (mode == InputMode::Tolerant ? std::string(TolerantInputPrefix) : std::string()) + sourcePath;
    call.arguments = ArgumentsOf(*recipe, pieces, prefixArguments, input, outputPath);
}

}  // namespace core
