// The main window's output format, volume and encoder-call wiring: widgets in, core rules out.
#include <QLabel>
#include <stdexcept>

#include "app/command_wiring.h"
#include "app/form1.h"
#include "app/options_window.h"
#include "app/ui_form1.h"
#include "core/format_selection.h"
#include "core/encoder_output.h"
#include "core/job_list.h"
#include "core/option_builders.h"

namespace app {

void TForm1::ApplyOutputFormat()
{
    SliderTrackBar trackBar1(ui_->TrackBar1);
    core::ApplyOutputFormat({comboOutputFormat_,
                             comboAudioChannel_,
                             trackBar1,
                             comboAspectRatio_,
                             {comboVideoCodec_, comboVideoSize_, comboVideoBitrate_, comboVideoFramerate_,
                              comboAudioCodec_, comboAudioBitrate_, comboSamplingRate_},
                             jobs_},
                            state_);
}

void TForm1::ComboOutputFormatChange() { ApplyOutputFormat(); }

void TForm1::TrackBar1Change()
{
    const core::VolumeStep step = core::VolumeAt(ui_->TrackBar1->value());
    ui_->Label14->setText(QString::fromStdString(step.caption));
    state_.VolumeFactor = step.volumeFactor;
}

void TForm1::AttachCommandBuilder()
{
    commandWiring_ = std::make_unique<CommandWiring>(ui_->Edit1, form4_->CheckBoxOverWrite(), state_);
}

const core::CommandBuilder& TForm1::CommandBuilder()
{
    if (!commandWiring_) throw std::logic_error("the options window is not attached yet");
    return commandWiring_->builder;
}

core::ChoiceSheet TForm1::SettingsSheet()
{
    if (!commandWiring_) throw std::logic_error("the options window is not attached yet");
    return core::SheetOf({comboOutputFormat_, comboVideoCodec_, comboVideoSize_, comboVideoBitrate_,
                          comboVideoFramerate_, comboAudioCodec_, comboAudioBitrate_, comboAudioChannel_,
                          comboSamplingRate_, comboAspectRatio_, comboLetterBox_, commandWiring_->edit1,
                          commandWiring_->checkBoxOverWrite});
}

core::Job TForm1::JobOfRow(int row, const core::ChoiceSheet& settings)
{
    return core::MakeJob({jobs_.IdOf(row), core::TrimBlanks(jobs_.Source(row)), jobs_.SubItem(row, core::OutputColumn),
                          jobs_.Checked(row), jobs_.SubItem(row, core::VideoSizeColumn)},
                         settings, state_.VolumeFactor);
}

}  // namespace app
