#include "core/format_selection.h"

#include <string>

#include "core/format_catalogue.h"
#include "core/job_list.h"

namespace core {

namespace {
constexpr int VolumeMiddlePosition = 5;
}

bool ApplyOutputFormat(ChoiceSheet& sheet)
{
    sheet.audioChannels.Select(0);
    sheet.volumePosition = VolumeMiddlePosition;
    sheet.aspectRatio.Select(0);
    sheet.aspectRatio.enabled = FormatAllowsAspectRatio(sheet.outputFormat.Text());

    // The separator is the only item that starts with two blanks; choosing it is undone, and the
    // previous format's choices and rows stay as they are.
    if (sheet.outputFormat.Text().compare(0, 2, "  ") == 0) {
        sheet.outputFormat.Select(sheet.appliedFormat);
        return false;
    }

    FillFormatChoices(sheet);
    sheet.appliedFormat = sheet.outputFormat.index;
    return true;
}

void ApplyOutputFormat(const FormatSelectionControls& c, int& appliedFormat, int dropDownRows)
{
    c.outputFormat.SetDropDownCount(dropDownRows);
    MenuBindings bindings = {{&ChoiceSheet::audioChannels, c.audioChannels},
                             {&ChoiceSheet::aspectRatio, c.aspectRatio},
                             {&ChoiceSheet::outputFormat, c.outputFormat}};
    const MenuBindings choices = BindingsOf(c.choices);
    bindings.insert(bindings.end(), choices.begin(), choices.end());
    int volumePosition = c.volume.Position();
    bool applied = false;
    OnSelectors(bindings, [&](ChoiceSheet& sheet) {
        sheet.volumePosition = volumePosition;
        sheet.appliedFormat = appliedFormat;
        applied = ApplyOutputFormat(sheet);
        volumePosition = sheet.volumePosition;
        appliedFormat = sheet.appliedFormat;
    });
    // The track bar's change handler sets the volume factor from the position, as a user's move does.
    c.volume.SetPosition(volumePosition);
    if (!applied) return;
    ChoiceSheet shown;
    shown.outputFormat = MenuOf(c.outputFormat);
    WriteFormatKey(shown, c.jobs);
}

void WriteFormatKey(const ChoiceSheet& sheet, JobTable& jobs)
{
    // No format selected: the rows' key is empty.
    const FormatEntry* entry = FindFormatEntry(sheet.outputFormat.Text());
    const std::string key = entry ? std::string(entry->key) : std::string();
    jobs.SetSubItemOfAll(OutputColumn, key);
}

}  // namespace core
