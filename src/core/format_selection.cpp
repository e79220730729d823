#include "core/format_selection.h"

#include <string>

#include "core/format_catalogue.h"
#include "core/job_list.h"

namespace core {

namespace {
constexpr int VolumeMiddlePosition = 5;
}

void ApplyOutputFormat(const FormatSelectionControls& c, RunState& state)
{
    c.outputFormat.SetDropDownCount(state.DropDownItemCount);
    c.audioChannels.SetItemIndex(0);
    c.volume.SetPosition(VolumeMiddlePosition);
    state.VolumeFactor = "50";
    c.aspectRatio.SetItemIndex(0);
    c.aspectRatio.SetEnabled(FormatAllowsAspectRatio(c.outputFormat));

    // The separator is the only item that starts with two blanks; choosing it is undone, and the
    // previous format's choices and rows stay as they are.
    if (c.outputFormat.Text().compare(0, 2, "  ") == 0) {
        c.outputFormat.SetItemIndex(state.SelectedFormatIndex);
        return;
    }

    FillFormatChoices(c.outputFormat, c.choices);
    std::string key;
    SelectedFormatKey(c.outputFormat, key);
    for (int row = 0; row < c.rows.RowCount(); ++row) c.rows.SetSubItem(row, OutputColumn, key);
    state.SelectedFormatIndex = c.outputFormat.ItemIndex();
}

}  // namespace core
