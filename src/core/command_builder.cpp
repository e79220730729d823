/*
 * Turns one job into the call that starts the encoder, in two forms built side by side: one
 * command text with quoted paths, and a list in which each path is a single argument. Build leads:
 * it makes sure the output folder and the job's kept folders exist, then settles a free output
 * name, then fills the option pieces that both forms share. The recipe decides the order of the
 * pieces in both. Failures with folders or names leave as exceptions, and a job without a recipe
 * gets no more than its output path.
 */
#include "core/command_builder.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/input_mode.h"
#include "core/letterbox.h"
#include "core/option_builders.h"
#include "core/text_rules.h"

namespace core {

namespace {

// Matched by exact text, so case counts, and entries have no dot because Build adds it to the
// job's extension itself. Keep the 13 in step with the entries: a count too high leaves empty
// entries, which an empty extension would match.
constexpr std::array<std::string_view, 13> AudioOnlyExtensions = {"mp3", "mp2", "m4a", "wav", "ogg",  "aac", "au",
                                                                  "wma", "ra",  "ac3", "cda", "opus", "flac"};

// The no-audio switch and the volume option that follow the channel option.
std::string VolumeOptions(const std::string& volumeFactor, bool audioOnly)
{
    // Compared as text, not as numbers. "0" drops the sound of a video, but an output of sound
    // alone gets no switch, as -an would leave it nothing to hold. "50" adds nothing, and "80"
    // gives -vol_factor "80".
    if (volumeFactor == "0") return audioOnly ? std::string() : std::string(" -an ");
    if (volumeFactor == "50") return {};
    return " -vol_factor \"" + volumeFactor + "\"";
}

// The encoder's share of the processors, when the batch gives it one.
std::string ThreadsOption(int threadBudget)
{
    return threadBudget > 0 ? " -threads " + std::to_string(threadBudget) : std::string();
}

// The argument list of the call: the recipe's option text is cut into arguments between the
// paths, and each path is one argument whatever it holds.
std::vector<std::string> ArgumentsOf(const Recipe& recipe, const CommandPieces& pieces,
                                     const std::vector<std::string>& prefixArguments, const std::string& input,
                                     const std::string& output)
{
    std::vector<std::string> arguments;
    // Option text gathers here until a path, the prefix or the end of the recipe, so an option may
    // be spread over several neighbouring items and is still split as one text.
    std::string options;
    auto flushOptions = [&] {
        for (std::string& argument : SplitCommandText(options)) arguments.push_back(std::move(argument));
        options.clear();
    };
    for (const RecipeItem& item : recipe.items) {
        switch (item.piece) {
        case Piece::Prefix:
            flushOptions();
            // The ready list stands in for pieces.prefix, whose quoted text is never split here,
            // so a program folder with blanks stays inside one argument.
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
        // Nothing is put between joined items; the blanks that part options must come from the
        // fragments and pieces themselves.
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

ChoiceSheet SheetOf(const CommandControls& controls)
{
    ChoiceSheet sheet;
    sheet.outputFormat = MenuOf(controls.outputFormat);
    sheet.videoCodec = MenuOf(controls.videoCodec);
    sheet.videoSize = MenuOf(controls.videoSize);
    sheet.videoBitrate = MenuOf(controls.videoBitrate);
    sheet.videoFramerate = MenuOf(controls.videoFramerate);
    sheet.audioCodec = MenuOf(controls.audioCodec);
    sheet.audioBitrate = MenuOf(controls.audioBitrate);
    sheet.audioChannels = MenuOf(controls.audioChannels);
    sheet.samplingRate = MenuOf(controls.samplingRate);
    sheet.aspectRatio = MenuOf(controls.aspectRatio);
    sheet.letterBox = MenuOf(controls.letterBox);
    sheet.outputFolder = controls.outputFolder.Text();
    sheet.overwrite = controls.overwrite.Checked();
    return sheet;
}

// The run state is kept by reference and read at each build, so it must outlive the builder.
CommandBuilder::CommandBuilder(const RunState& state, OutputFileSystem files) : state_(state), files_(std::move(files))
{}

// Walks the kept path one level at a time, since makeFolder makes one level: "a", then "b" inside
// it, for a path of two parts. An empty path makes nothing. makeFolder must be set for jobs that
// need a level made, because calling an empty std::function throws.
void CommandBuilder::MakeKeptFolders(const std::string& outputFolder, const KeptFolder& kept) const
{
    if (!kept.problem.empty()) throw OutputNameError(kept.problem);
    std::string folder = outputFolder;
    std::size_t start = 0;
    while (start < kept.path.size()) {
        std::size_t end = kept.path.find(PathSeparator, start);
        if (end == std::string::npos) end = kept.path.size();
        folder += PathSeparator + kept.path.substr(start, end - start);
        start = end + 1;
        if (files_.folderExists(folder)) continue;
        // A job beside this one may make the same folder between the look and the making.
        if (const std::string why = files_.makeFolder(folder); !why.empty())
            throw OutputNameError(CannotMakeFolderText(folder, why));
    }
}

CommandPieces CommandBuilder::BuildPieces(InputMode mode, const Job& job, const std::string& outputPath) const
{
    const EncoderSettings& c = job.settings;
    CommandPieces p;
    // The quote opened before the input path is closed by p.input, so the recipe must place the
    // input directly behind the prefix. The tolerant prefix therefore lands inside the quotes, in
    // front of the path.
    p.prefix = "\"" + state_.appFolder + state_.encoderName + "\" -@ -y" + ThreadsOption(job.threadBudget) +
        (mode == InputMode::QuickTime ? "  -f qt -i \"" : "  -i \"");
    if (mode == InputMode::Tolerant) p.prefix += TolerantInputPrefix;
    p.input = job.source + "\"";
    p.output = " \"" + outputPath + "\"";

    p.videoCodec = VideoCodecOption(c.videoCodec);
    p.videoSize = VideoSizeOption(c.videoSize);
    // Needs the size option set on the line before, which it takes in and replaces.
    if (c.letterbox) p.videoSize = LetterboxedSize(job.sourceVideoSize, p.videoSize);
    p.videoBitrate = VideoBitrateOption(c.videoBitrate);
    p.frameRate = FrameRateOption(c.frameRate);
    p.audioBitrate = AudioBitrateOption(c.audioBitrate);
    p.sampleRate = SampleRateOption(c.sampleRate);
    p.audioChannels =
        ChannelsOption(c.channels) + VolumeOptions(c.volumeFactor, IsAudioOnlyOutput(job.outputExtension));
    p.aspectAudioCodec = AspectOption(c.aspect) + AudioCodecOption(c.audioCodec);
    return p;
}

EncoderCall CommandBuilder::Build(InputMode mode, const Job& job, const NameTest& lookAtName) const
{
    const std::string& sourcePath = job.source;
    const std::string folder = Trim(job.outputFolder);
    // Jobs side by side build at once: a folder another job made between the look and the making
    // is as good as one made here.
    if (!files_.folderExists(folder) && !files_.createFolder(folder) && !files_.folderExists(folder))
        throw OutputFolderError(OutputFolderMessage);

    MakeKeptFolders(job.outputFolder, job.keptFolder);

    const std::string extension = "." + job.outputExtension;
    const OutputName named =
        OutputBase(OutputFolderOf(job.outputFolder, job.keptFolder), sourcePath, extension, job.overwrite, lookAtName);
    if (named.base.empty()) throw OutputNameError(named.problem);
    EncoderCall call;
    call.outputPath = named.base + extension;
    // The folders exist and the name is settled by now; text and arguments stay empty, which tells
    // the caller that there is nothing to start.
    if (!job.recipe) return call;

    const CommandPieces pieces = BuildPieces(mode, job, call.outputPath);
    call.text = JoinedOptions(*job.recipe, pieces);

    // Repeats by hand what BuildPieces writes into p.prefix, without the quotes. A switch added to
    // one must be added to the other, or the text shown and the call started will differ.
    std::vector<std::string> prefixArguments = {state_.appFolder + state_.encoderName, "-@", "-y"};
    if (job.threadBudget > 0)
        prefixArguments.insert(prefixArguments.end(), {"-threads", std::to_string(job.threadBudget)});
    if (mode == InputMode::QuickTime) prefixArguments.insert(prefixArguments.end(), {"-f", "qt"});
    prefixArguments.push_back("-i");
    // Prefix and path form one argument, just as they share one pair of quotes in the text.
    const std::string input =
        (mode == InputMode::Tolerant ? std::string(TolerantInputPrefix) : std::string()) + sourcePath;
    call.arguments = ArgumentsOf(*job.recipe, pieces, prefixArguments, input, call.outputPath);
    return call;
}

}  // namespace core
