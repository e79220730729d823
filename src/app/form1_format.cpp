// The main window's output format, volume and encoder-call wiring: widgets in, core rules out.
#include <QLabel>
#include <stdexcept>

#include "app/command_wiring.h"
#include "app/form1.h"
#include "app/options_window.h"
#include "app/settings_panel.h"
#include "app/ui_form1.h"
#include "core/format_selection.h"
#include "core/encoder_output.h"
#include "core/job_list.h"
#include "core/option_builders.h"

namespace app {

void TForm1::ApplyOutputFormat() { settings_->ApplyOutputFormat(); }

void TForm1::ComboOutputFormatChange() { ApplyOutputFormat(); }

void TForm1::TrackBar1Change() { settings_->ShowVolumeCaption(); }

void TForm1::AttachCommandBuilder() { commandWiring_ = std::make_unique<CommandWiring>(state_); }

// Throws until AttachCommandBuilder has run. The reference leads into commandWiring_, which
// another attach replaces, so fetch it anew for each use.
const core::CommandBuilder& TForm1::CommandBuilder()
{
    if (!commandWiring_) throw std::logic_error("the options window is not attached yet");
    return commandWiring_->builder;
}

core::Job TForm1::JobOfRow(int row, const core::ChoiceSheet& settings)
{
    // Only the source is trimmed; the output and video size texts go in as the row shows them. The
    // volume factor comes from the same sheet as the other settings, so the two cannot disagree.
    return core::MakeJob({jobs_.IdOf(row), core::TrimBlanks(jobs_.Source(row)), jobs_.SubItem(row, core::OutputColumn),
                          jobs_.Checked(row), jobs_.SubItem(row, core::VideoSizeColumn)},
                         settings, settings.VolumeFactor());
}

// Takes the settings as they are at this call; pass one sheet to the other overload to give
// several rows equal settings.
core::Job TForm1::JobOfRow(int row) { return JobOfRow(row, settings_->Sheet()); }

}  // namespace app
