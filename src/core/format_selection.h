#pragma once
// The one reaction to the output format: the format's choices, the reset of channel, volume and
// aspect ratio, the key in every job row, and undoing a choice of the separator.

#include "core/controls.h"
#include "core/format_choices.h"
#include "core/run_state.h"

namespace core {

struct FormatSelectionControls {
    Selector& outputFormat;
    Selector& audioChannels;
    TrackBar& volume;
    Selector& aspectRatio;
    ChoiceSelectors choices;
    JobRows& rows;
};

void ApplyOutputFormat(const FormatSelectionControls& controls, RunState& state);

}  // namespace core
