#include "core/command_builder.h"

#include <array>
#include <string_view>
#include <vector>

#include "core/job_list.h"
#include "core/letterbox.h"
#include "core/option_builders.h"
#include "core/text_rules.h"

namespace core {

namespace {

constexpr std::array<std::string_view, 13> AudioOnlyExtensions = {"mp3", "mp2", "m4a", "wav", "ogg",  "aac", "au",
                                                                   "wma", "ra",  "ac3", "cda", "opus", "flac"};

// Read through the system's own filters: the encoder's tolerant input mode.
constexpr std::string_view DirectShowPrefix = "DS:\\\\";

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
        case Piece::Fragment:
            options += item.fragment;
            break;
        default:
            options += pieces.Text(item.piece);
            break;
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

CommandBuilder::CommandBuilder(CommandControls controls, RunState& state, OutputFileSystem files)
    : c_(controls), state_(state), files_(std::move(files))
{
}

CommandPieces CommandBuilder::BuildPieces(InputMode mode, const std::string& sourcePath, int jobIndex,
                                          const std::string& outputPath) const
{
    CommandPieces p;
    p.Prefix = "\"" + state_.AppFolder + state_.EncoderName +
               (mode == InputMode::QuickTime ? "\" -@ -y  -f qt -i \"" : "\" -@ -y  -i \"");
    if (mode == InputMode::Tolerant) p.Prefix += DirectShowPrefix;
    p.Input = sourcePath + "\"";
    p.Output = " \"" + outputPath + "\"";

    const bool audioOnly = IsAudioOnlyOutput(state_.OutputExtension);
    const std::string rowVideoSize =
        jobIndex >= 0 && jobIndex < c_.rows.RowCount() ? c_.rows.SubItem(jobIndex, VideoSizeColumn) : std::string();
    p.VideoCodec = VideoCodecOption(c_.videoCodec);
    const std::string audioCodec = AudioCodecOption(c_.audioCodec);
    p.VideoSize = VideoSizeOption(rowVideoSize, c_.videoSize);
    if (c_.letterBox.ItemIndex() == LetterBoxItem && !audioOnly)
        p.VideoSize = LetterboxedSize(rowVideoSize, p.VideoSize);

    p.VideoBitrate = VideoBitrateOption(c_.videoBitrate);
    p.FrameRate = FrameRateOption(c_.videoFramerate);
    p.AudioBitrate = AudioBitrateOption(c_.audioBitrate);
    p.SampleRate = SampleRateOption(c_.samplingRate);
    p.AudioChannels = ChannelsOption(c_.audioChannels) + VolumeOptions(state_.VolumeFactor, audioOnly);
    p.AspectAudioCodec = AspectOption(c_.aspectRatio) + audioCodec;
    return p;
}

void CommandBuilder::BuildEncoderCommand(InputMode mode, const std::string& sourcePath, int jobIndex,
                                         EncoderCall& call)
{
    const std::string folderText = c_.outputFolder.Text();
    const std::string folder = Trim(folderText);
    if (!files_.folderExists(folder) && !files_.createFolder(folder)) throw OutputFolderError(OutputFolderMessage);

    const std::string extension = "." + state_.OutputExtension;
    const OutputName named = OutputBase(folderText, sourcePath, extension, c_.overwrite.Checked(), files_.lookAtName);
    if (named.base.empty()) {
        state_.OutputFilePath.clear();
        throw OutputNameError(named.problem);
    }
    const std::string outputPath = named.base + extension;
    state_.OutputFilePath = outputPath;

    const std::string formatText = c_.outputFormat.Text();
    const Recipe* recipe = FindRecipe(formatText);
    if (!recipe) return;

    const CommandPieces pieces = BuildPieces(mode, sourcePath, jobIndex, outputPath);
    AppendFormatOptions(pieces, formatText, call.text);

    std::vector<std::string> prefixArguments = {state_.AppFolder + state_.EncoderName, "-@", "-y"};
    if (mode == InputMode::QuickTime) prefixArguments.insert(prefixArguments.end(), {"-f", "qt"});
    prefixArguments.push_back("-i");
    const std::string input = (mode == InputMode::Tolerant ? std::string(DirectShowPrefix) : std::string()) + sourcePath;
    call.arguments = ArgumentsOf(*recipe, pieces, prefixArguments, input, outputPath);
}

}  // namespace core
