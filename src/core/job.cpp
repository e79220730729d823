#include "core/job.h"

#include "core/choice_menu.h"
#include "core/command_builder.h"
#include "core/encoder_output.h"
#include "core/format_catalogue.h"
#include "core/option_builders.h"
#include "core/recipes.h"
#include "core/run_decisions.h"
#include "core/text_rules.h"

namespace core {

namespace {

constexpr int LetterBoxItem = 1;

Chosen ChosenOf(const ChoiceMenu& menu) { return {menu.index, menu.Text()}; }

}  // namespace

Job MakeJob(const JobEntry& entry, const ChoiceSheet& settings, const std::string& volumeFactor)
{
    Job job;
    job.id = entry.id;
    job.source = entry.source;
    job.ticked = entry.ticked;
    job.sourceVideoSize = entry.sourceVideoSize;
    job.recipe = RecipeOf(EntryOfListItem(settings.outputFormat.index));
    job.outputExtension = LowerAZ(TrimBlanks(entry.formatKey));
    job.inputModes = InputModesOf(entry.source);
    job.outputFolder = settings.outputFolder;
    job.overwrite = settings.overwrite;
    if (settings.keepFolders) job.keptFolder = KeptFolderOf(entry.throughFolder, entry.source);

    EncoderSettings& s = job.settings;
    s.videoCodec = VideoCodecOf(ChosenOf(settings.videoCodec));
    s.audioCodec = AudioCodecOf(ChosenOf(settings.audioCodec));
    s.videoSize = VideoSizeOf(entry.sourceVideoSize, ChosenOf(settings.videoSize));
    s.letterbox = settings.letterBox.index == LetterBoxItem && !IsAudioOnlyOutput(job.outputExtension);
    s.videoBitrate = VideoBitrateOf(ChosenOf(settings.videoBitrate));
    s.frameRate = FrameRateOf(ChosenOf(settings.videoFramerate));
    s.audioBitrate = AudioBitrateOf(ChosenOf(settings.audioBitrate));
    s.sampleRate = SampleRateOf(ChosenOf(settings.samplingRate));
    s.channels = ChannelsOf(ChosenOf(settings.audioChannels));
    s.aspect = AspectOf(ChosenOf(settings.aspectRatio));
    s.volumeFactor = volumeFactor;
    return job;
}

}  // namespace core
