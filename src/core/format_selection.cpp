#include "core/format_selection.h"

#include <string>

#include "core/format_catalogue.h"
#include "core/job_list.h"

namespace core {

namespace {
constexpr int VolumeMiddlePosition = 5;
}

bool ApplyOutputFormat(ChoiceSheet& sheet, RunState& state)
{
    sheet.audioChannels.Select(0);
    sheet.volumePosition = VolumeMiddlePosition;
    state.VolumeFactor = "50";
    sheet.aspectRatio.Select(0);
    sheet.aspectRatio.enabled = FormatAllowsAspectRatio(sheet.outputFormat.Text());

    // The separator is the only item that starts with two blanks; choosing it is undone, and the
    // previous format's choices and rows stay as they are.
    if (sheet.outputFormat.Text().compare(0, 2, "  ") == 0) {
        sheet.outputFormat.Select(state.SelectedFormatIndex);
        return false;
    }

    FillFormatChoices(sheet);
    state.SelectedFormatIndex = sheet.outputFormat.index;
    return true;
}

void ApplyOutputFormat(const FormatSelectionControls& c, RunState& state)
{
    c.outputFormat.SetDropDownCount(state.DropDownItemCount);
    MenuBindings bindings = {{&ChoiceSheet::audioChannels, c.audioChannels},
                             {&ChoiceSheet::aspectRatio, c.aspectRatio},
                             {&ChoiceSheet::outputFormat, c.outputFormat}};
    const MenuBindings choices = BindingsOf(c.choices);
    bindings.insert(bindings.end(), choices.begin(), choices.end());
    int volumePosition = c.volume.Position();
    bool applied = false;
    OnSelectors(bindings, [&](ChoiceSheet& sheet) {
        sheet.volumePosition = volumePosition;
        applied = ApplyOutputFormat(sheet, state);
        volumePosition = sheet.volumePosition;
    });
    // The track bar's change handler sets the volume factor from the position, as a user's move does.
    c.volume.SetPosition(volumePosition);
    if (!applied) return;
    std::string key;
    SelectedFormatKey(c.outputFormat, key);
    c.jobs.SetSubItemOfAll(OutputColumn, key);
}

}  // namespace core
