#pragma once
// The one reaction to the output format: the format's choices, the reset of channel, volume and
// aspect ratio, the key in every job, and undoing a choice of the separator.

#include "core/choice_menu.h"
#include "core/controls.h"
#include "core/format_choices.h"
#include "core/job_table.h"

namespace core {

// The settings' part of the reaction. False when the choice was the separator and was undone: the
// choices of the format applied before stay.
bool ApplyOutputFormat(ChoiceSheet& sheet);

struct FormatSelectionControls {
    Selector& outputFormat;
    Selector& audioChannels;
    TrackBar& volume;
    Selector& aspectRatio;
    ChoiceSelectors choices;
    JobTable& jobs;
};

// The same on controls, and the format's key written into every job row. appliedFormat is the
// format applied before, and becomes this one unless the choice was undone; the format list shows
// dropDownRows items at once.
void ApplyOutputFormat(const FormatSelectionControls& controls, int& appliedFormat, int dropDownRows);

// The selected format's key written into every job row; none selected, an empty key.
void WriteFormatKey(const ChoiceSheet& sheet, JobTable& jobs);

}  // namespace core
