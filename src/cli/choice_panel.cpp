#include "cli/choice_panel.h"

#include "core/choice_lookup.h"
#include "core/format_selection.h"
#include "core/option_builders.h"
#include "core/settings_file.h"
#include "core/startup_choices.h"
#include "platform/platform.h"

namespace cli {

const std::array<ChoicePanel::Setting, 10> ChoicePanel::Settings = {{
    {"--vcodec", &ChoicePanel::comboVideoCodec},       {"--size", &ChoicePanel::comboVideoSize},
    {"--vbitrate", &ChoicePanel::comboVideoBitrate},   {"--fps", &ChoicePanel::comboVideoFramerate},
    {"--acodec", &ChoicePanel::comboAudioCodec},       {"--abitrate", &ChoicePanel::comboAudioBitrate},
    {"--channels", &ChoicePanel::comboAudioChannel},   {"--rate", &ChoicePanel::comboSamplingRate},
    {"--letterbox", &ChoicePanel::comboLetterBox},     {"--aspect", &ChoicePanel::comboAspectRatio},
}};

ChoicePanel::ChoicePanel()
{
    core::FillFixedLists(comboAudioChannel, comboAspectRatio);
    edit1.SetText(platform::DefaultOutputFolder());
    core::StartWithLetterBox(comboLetterBox);
    state_.VolumeFactor = "50";
    core::FillDefaultChoices({comboVideoSize, comboOutputFormat, comboVideoBitrate, comboAudioBitrate,
                              comboSamplingRate, comboVideoFramerate, comboAudioCodec});
    state_.SelectedFormatIndex = comboOutputFormat.ItemIndex();
    ApplyOutputFormat();
    comboAspectRatio.SetItemIndex(0);
}

void ChoicePanel::ApplyOutputFormat()
{
    core::ApplyOutputFormat({comboOutputFormat, comboAudioChannel, trackBar1, comboAspectRatio,
                             {comboVideoCodec, comboVideoSize, comboVideoBitrate, comboVideoFramerate,
                              comboAudioCodec, comboAudioBitrate, comboSamplingRate},
                             noRows_},
                            state_);
    // The window's track bar sets the volume from its change handler; the reset is to the middle.
    SetVolume(trackBar1.Position());
}

void ChoicePanel::ApplySettingsText(const std::string& text)
{
    PlainCheck shutDown;   // a batch without a window never powers the machine off
    core::SettingsControls controls{&edit1, &checkBoxOverWrite, &shutDown, &comboOutputFormat, &comboLetterBox,
                                    [] { return 0; }, [](int) {}};
    core::ApplySettingsFileText(text, controls);
}

void ChoicePanel::ShowWindow() { ApplyOutputFormat(); }

void ChoicePanel::ChooseFormat(const core::FormatEntry& entry)
{
    for (int i = 0; i < comboOutputFormat.Count(); ++i)
        if (comboOutputFormat.Items()[static_cast<std::size_t>(i)] == entry.name) comboOutputFormat.SetItemIndex(i);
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
    trackBar1.SetPosition(position);
    state_.VolumeFactor = core::VolumeAt(position).volumeFactor;
}

std::string ChoicePanel::FormatKey() const
{
    std::string key;
    core::SelectedFormatKey(comboOutputFormat, key);
    return key;
}

core::CommandControls ChoicePanel::CommandControlsWith(const core::JobRows& rows, const core::Check& overwrite) const
{
    return {comboOutputFormat, comboVideoCodec,   comboVideoSize,    comboVideoBitrate, comboVideoFramerate,
            comboAudioCodec,   comboAudioBitrate, comboAudioChannel, comboSamplingRate, comboAspectRatio,
            comboLetterBox,    edit1,             overwrite,         rows};
}

}  // namespace cli
