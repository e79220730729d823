#pragma once
// The one reaction to the output format: the format's choices, the reset of channel, volume and
// aspect ratio, the key in every job, and undoing a choice of the separator.

#include "core/choice_menu.h"
#include "core/controls.h"
#include "core/format_choices.h"
#include "core/job_table.h"
#include "core/run_state.h"

namespace core {

// The settings' part of the reaction. False when the choice was the separator and was undone: the
// previous format's choices stay.
bool ApplyOutputFormat(ChoiceSheet& sheet, RunState& state);

struct FormatSelectionControls {
    Selector& outputFormat;
    Selector& audioChannels;
    TrackBar& volume;
    Selector& aspectRatio;
    ChoiceSelectors choices;
    JobTable& jobs;
};

// The same on the window's controls, and the format's key written into every job row.
void ApplyOutputFormat(const FormatSelectionControls& controls, RunState& state);

}  // namespace core
