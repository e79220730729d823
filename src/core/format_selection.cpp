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
    c.comboOutputFormat.SetDropDownCount(state.DropDownItemCount);
    c.comboAudioChannel.SetItemIndex(0);
    c.trackBar1.SetPosition(VolumeMiddlePosition);
    state.VolumeFactor = "50";
    c.comboAspectRatio.SetItemIndex(0);
    c.comboAspectRatio.SetEnabled(FormatAllowsAspectRatio(c.comboOutputFormat));

    // The separator is the only item that starts with two blanks; choosing it is undone, and the
    // previous format's choices and rows stay as they are.
    if (c.comboOutputFormat.Text().compare(0, 2, "  ") == 0) {
        c.comboOutputFormat.SetItemIndex(state.SelectedFormatIndex);
        return;
    }

    FillFormatChoices(c.comboOutputFormat, c.choices);
    std::string key;
    SelectedFormatKey(c.comboOutputFormat, key);
    for (int row = 0; row < c.rows.RowCount(); ++row) c.rows.SetSubItem(row, OutputColumn, key);
    state.SelectedFormatIndex = c.comboOutputFormat.ItemIndex();
}

}  // namespace core
