/*
 * Holds one set of conversion choices in plain selectors and lets the core functions that fill,
 * reset and read a window's controls work on them. The constructor leaves a default state; a
 * settings text, a format, typed values and a volume can then be laid over it, and Choices reads
 * the outcome. The format has to come before the settings and the volume, because applying one
 * hands those controls to the core reset again.
 */
#include "cli/choice_panel.h"

#include "core/choice_lookup.h"
#include "core/format_selection.h"
#include "core/option_builders.h"
#include "core/settings_file.h"
#include "core/startup_choices.h"
#include "platform/platform.h"

namespace cli {

// Member pointers let one static table serve each panel; the command line parser walks the same
// table to recognise and list these options.
const std::array<ChoicePanel::Setting, 10> ChoicePanel::Settings = {{
    {"--vcodec", &ChoicePanel::videoCodec},        {"--size", &ChoicePanel::videoSize},
    {"--vbitrate", &ChoicePanel::videoBitrate},    {"--fps", &ChoicePanel::videoFramerate},
    {"--acodec", &ChoicePanel::audioCodec},        {"--abitrate", &ChoicePanel::audioBitrate},
    {"--channels", &ChoicePanel::audioChannels},   {"--rate", &ChoicePanel::samplingRate},
    {"--letterbox", &ChoicePanel::letterBox},      {"--aspect", &ChoicePanel::aspectRatio},
}};

ChoicePanel::ChoicePanel()
{
    core::FillFixedLists(audioChannels, aspectRatio);
    outputFolder.SetText(platform::DefaultOutputFolder());
    core::StartWithLetterBox(letterBox);
    state_.VolumeFactor = "50";
    core::FillDefaultChoices(
        {videoSize, outputFormat, videoBitrate, audioBitrate, samplingRate, videoFramerate, audioCodec});
    // Copied after the defaults are filled and before ApplyOutputFormat, which is handed state_
    // and has to find the current index there.
    state_.SelectedFormatIndex = outputFormat.ItemIndex();
    ApplyOutputFormat();
    aspectRatio.SetItemIndex(0);
}

void ChoicePanel::ApplyOutputFormat()
{
    core::ApplyOutputFormat({outputFormat, audioChannels, volume, aspectRatio,
                             {videoCodec, videoSize, videoBitrate, videoFramerate, audioCodec, audioBitrate,
                              samplingRate},
                             noRows_},
                            state_);
    // The window's track bar sets the volume from its change handler; the reset is to the middle.
    SetVolume(volume.Position());
}

// May change the selected format without applying it: the codec and size selectors stay as the
// former format left them until ShowWindow or ChooseFormat runs.
void ChoicePanel::ApplySettingsText(const std::string& text)
{
    PlainCheck shutDown;   // a batch without a window never powers the machine off
    core::SettingsControls controls{&outputFolder, &overwrite, &shutDown, &outputFormat, &letterBox,
                                    [] { return 0; }, [](int) {}};
    core::ApplySettingsFileText(text, controls);
}

void ChoicePanel::ShowWindow() { ApplyOutputFormat(); }

void ChoicePanel::ChooseFormat(const core::FormatEntry& entry)
{
    // Names are compared exactly; when none matches, the selection stays and the current format is
    // applied once more.
    for (int i = 0; i < outputFormat.Count(); ++i)
        if (outputFormat.Items()[static_cast<std::size_t>(i)] == entry.name) outputFormat.SetItemIndex(i);
    ApplyOutputFormat();
}

std::optional<ChoiceError> ChoicePanel::Choose(const std::string& option, const std::string& typed)
{
    for (const Setting& setting : Settings) {
        if (option != setting.option) continue;
        PlainSelector& selector = this->*(setting.selector);
        const std::string format = FormatName();
        if (!selector.Enabled() || selector.Count() == 0)
            return ChoiceError{option + ": \"" + format + "\" has no such setting"};
        // A negative index has two causes, told apart by candidates: empty means nothing matched
        // and the whole list is shown, otherwise only the items that the text fits are.
        const core::ChoiceLookup found = core::LookUpChoice(selector.Items(), typed);
        if (found.index >= 0) {
            selector.SetItemIndex(found.index);
            return std::nullopt;
        }
        std::string message = option + ": \"" + typed + "\" ";
        const std::vector<std::string>& listed = found.candidates.empty() ? selector.Items() : found.candidates;
        message += found.candidates.empty() ? "is not a choice of \"" + format + "\"; choices:" : "fits several:";
        for (const std::string& item : listed) message += "\n  " + item;
        return ChoiceError{message};
    }
    return ChoiceError{"unknown setting " + option};
}

void ChoicePanel::SetVolume(int position)
{
    // Bar and factor are set together because Choices passes on the factor, not the bar's
    // position.
    volume.SetPosition(position);
    state_.VolumeFactor = core::VolumeAt(position).volumeFactor;
}

std::string ChoicePanel::FormatKey() const
{
    std::string key;
    core::SelectedFormatKey(outputFormat, key);
    return key;
}

// JobOf calls this for each job as it is loaded, so a change to the panel during a batch would
// reach only the later jobs.
core::Choices ChoicePanel::Choices() const
{
    return core::ChoicesOf({outputFormat, videoCodec, videoSize, videoBitrate, videoFramerate, audioCodec, audioBitrate,
                            audioChannels, samplingRate, aspectRatio, letterBox, outputFolder, overwrite},
                           VolumeFactor());
}

}  // namespace cli
