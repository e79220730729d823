/*
 * Holds one sheet of conversion settings and changes it through a settings text, a format or a
 * single option with a typed value. The format governs the rest: Choose looks values up in the
 * menus as they stand for the selected format, so the format or settings text should be applied
 * before single options.
 */
#include "cli/choice_panel.h"

#include "core/choice_lookup.h"
#include "core/format_selection.h"
#include "core/settings_file.h"
#include "core/startup_choices.h"
#include "platform/platform.h"

namespace cli {

using core::ChoiceSheet;

// Each row ties an option to its menu by a pointer to member, which lets Choose handle them all
// alike. The array's size is fixed here and in the class, so a new row changes both.
const std::array<ChoicePanel::Setting, 10> ChoicePanel::Settings = {{
    {"--vcodec", "video codec", &ChoiceSheet::videoCodec},
    {"--size", "video size", &ChoiceSheet::videoSize},
    {"--vbitrate", "video bit rate", &ChoiceSheet::videoBitrate},
    {"--fps", "frame rate", &ChoiceSheet::videoFramerate},
    {"--acodec", "audio codec", &ChoiceSheet::audioCodec},
    {"--abitrate", "audio bit rate", &ChoiceSheet::audioBitrate},
    {"--channels", "audio channels", &ChoiceSheet::audioChannels},
    {"--rate", "sampling rate", &ChoiceSheet::samplingRate},
    {"--letterbox", "None or LetterBox", &ChoiceSheet::letterBox},
    {"--aspect", "aspect ratio", &ChoiceSheet::aspectRatio},
}};

ChoicePanel::ChoicePanel() : sheet_(core::StartingSheet(platform::DefaultOutputFolder()))
{
    // Shown: the window applies the selected format once more.
    ApplyOutputFormat();
}

void ChoicePanel::ApplyOutputFormat() { core::ApplyOutputFormat(sheet_); }

core::SettingsProblem ChoicePanel::ApplySettingsText(const std::string& text)
{
    const core::SettingsRead read = core::ReadSettingsFileText(text);
    // Refused text leaves the sheet as it was.
    if (read.load == core::SettingsLoad::Refused) return read.problem;
    core::ApplySettings(read, sheet_);
    ApplyOutputFormat();
    return core::SettingsProblem::None;
}

void ChoicePanel::ChooseFormat(const core::FormatEntry& entry)
{
    const std::vector<std::string>& formats = sheet_.outputFormat.items;
    // A name that is not in the list keeps the current selection, which is then applied again.
    for (std::size_t i = 0; i < formats.size(); ++i)
        if (formats[i] == entry.name) sheet_.outputFormat.Select(static_cast<int>(i));
    ApplyOutputFormat();
}

std::optional<ChoiceError> ChoicePanel::Choose(const std::string& option, const std::string& typed)
{
    for (const Setting& setting : Settings) {
        if (option != setting.option) continue;
        core::ChoiceMenu& menu = sheet_.*(setting.menu);
        const std::string format = FormatName();
        if (!menu.enabled || menu.Count() == 0) return ChoiceError{option + ": \"" + format + "\" has no such setting"};
        // A negative index means no match or several. If the typed text fits two items, the
        // message lists those two; if it fits none, it lists the whole menu.
        const core::ChoiceLookup found = core::LookUpChoice(menu.items, typed);
        if (found.index >= 0) {
            menu.Select(found.index);
            return std::nullopt;
        }
        std::string message = option + ": \"" + typed + "\" ";
        const std::vector<std::string>& listed = found.candidates.empty() ? menu.items : found.candidates;
        message += found.candidates.empty() ? "is not a choice of \"" + format + "\"; choices:" : "fits several:";
        for (const std::string& item : listed) message += "\n  " + item;
        return ChoiceError{message};
    }
    return ChoiceError{"unknown setting " + option};
}

void ChoicePanel::SetVolume(int position) { sheet_.volumePosition = position; }

std::string ChoicePanel::FormatKey() const
{
    // A format name without an entry gives an empty key.
    const core::FormatEntry* entry = core::FindFormatEntry(FormatName());
    return entry ? std::string(entry->key) : std::string();
}

}  // namespace cli
