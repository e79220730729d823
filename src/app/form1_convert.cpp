// Converting: "Convert Now !" and "Stop Convert" wired to the engine, and the window as the
// engine's host. Each row of the job list is a job whose id is the row's id; a report for a row
// that is gone changes nothing.
#include "app/conversion_link.h"
#include "app/form1.h"
#include "app/job_list_keeper.h"
#include "app/options_window.h"
#include "app/ui_form1.h"
#include "core/job_list.h"
#include "core/required_files.h"
#include "intake/output_reading.h"

namespace app {

namespace {
constexpr int OutputSizePanel = 1;
}  // namespace

ConversionLink::ConversionLink(TForm1& form, const ConversionWidgets& widgets, const engine::EngineTimings& timings)
    : form_(form), widgets_(widgets), engine_(form.State(), *this, form.CommandBuilder(), handOff_, timings)
{
}

bool ConversionLink::RequiredFilesMissing() { return form_.CheckRequiredFiles(); }

std::vector<core::Job> ConversionLink::JobsOfBatch()
{
    const int rowCount = form_.JobList().RowCount();
    std::vector<core::Job> jobs;
    jobs.reserve(static_cast<std::size_t>(rowCount));
    for (int row = 0; row < rowCount; ++row) jobs.push_back(form_.JobOfRow(row));
    return jobs;
}

bool ConversionLink::StillTicked(const core::Job& job)
{
    const int row = form_.JobList().RowOf(job.id);
    return row >= 0 && form_.JobList().Checked(row);
}

void ConversionLink::SetRowText(int jobId, int subItem, const std::string& text)
{
    const int row = form_.JobList().RowOf(jobId);
    if (row >= 0) form_.JobList().SetSubItem(row, subItem, text);
}

bool ConversionLink::ShutsDownAfterBatch() { return widgets_.checkBoxShutDown->isChecked(); }

core::OutputCheck ConversionLink::CheckOutput(const std::string& source, const std::string& output,
                                              const std::string& extension, double decodedSoundSeconds)
{
    return intake::CheckOutput(source, output, extension, decodedSoundSeconds);
}

void ConversionLink::Tell(const std::string& message)
{
    form_.Prompt().Ask(message, core::InformationCaption, core::PromptButtons::Ok, core::PromptIcon::Information);
}

void ConversionLink::SwitchBatchCommands(bool enabled)
{
    widgets_.convertNowButton->setEnabled(enabled);
    widgets_.addFileButton->setEnabled(enabled);
    widgets_.listView1->setContextMenuPolicy(enabled ? Qt::CustomContextMenu : Qt::PreventContextMenu);
}

void ConversionLink::BatchStarted()
{
    core::JobRows& rows = form_.JobList();
    for (int row = 0; row < rows.RowCount(); ++row) rows.SetSubItem(row, core::ProgressColumn, "");
    SwitchBatchCommands(false);
}

void ConversionLink::BatchAbandoned(const std::string& why)
{
    form_.UnlockControls();
    Tell(why);
}

void ConversionLink::BatchEnded(bool anyJobStarted, bool stopped)
{
    SwitchBatchCommands(true);
    form_.KeptJobList().NoteBatchEnded();
    form_.UnlockControls();
    if (anyJobStarted) form_.BatchEnded();
    if (anyJobStarted && !stopped && ShutsDownAfterBatch()) form_.StartShutdownCountdown();
}

void ConversionLink::JobNext(int) { widgets_.progressBar1->setValue(0); }

void ConversionLink::JobStarted(int jobId)
{
    form_.LockControls();
    if (const int row = form_.JobList().RowOf(jobId); row >= 0) form_.JobList().ScrollIntoView(row);
}

void ConversionLink::JobStatus(int jobId, const std::string& status)
{
    SetRowText(jobId, core::ProgressColumn, status);
}

void ConversionLink::JobProgress(int jobId, double percent)
{
    widgets_.progressBar1->setValue(core::BarPosition(percent));
    JobStatus(jobId, core::PercentText(percent));
}

void ConversionLink::JobFrames(int jobId, const std::string& frames)
{
    SetRowText(jobId, core::FramesColumn, frames);
}

void ConversionLink::JobOutputSize(int, const std::string& kilobytes)
{
    form_.SetStatusPanelText(OutputSizePanel, QString::fromStdString(core::OutputSizeText(kilobytes)));
}

void ConversionLink::JobDuration(int jobId, const std::string& shown)
{
    SetRowText(jobId, core::DurationColumn, shown);
}

void ConversionLink::JobOutputClaimed(int jobId, const std::string& path, const core::FileStamp& before)
{
    // The kept list names a claim by its row's place, which holds while a batch runs.
    if (const int row = form_.JobList().RowOf(jobId); row >= 0) form_.KeptJobList().NoteOutputClaim(row, path, before);
}

void ConversionLink::RunEnded(int, bool complete)
{
    if (complete) widgets_.progressBar1->setValue(100);
}

void ConversionLink::RunCleared(int) { widgets_.progressBar1->setValue(0); }

engine::ConversionEngine& TForm1::Conversion()
{
    if (!conversion_) UseConversionTimings({});
    return conversion_->Engine();
}

void TForm1::UseConversionTimings(const engine::EngineTimings& timings)
{
    conversion_.reset();
    // The engine keeps the watchdog's time; the form's timer shows the interval it keeps.
    conversionCountTimer_.setInterval(timings.watchdogIntervalMs);
    conversion_ = std::make_unique<ConversionLink>(
        *this,
        ConversionWidgets{ui_->ProgressBar1, ui_->ConvertNowButton, ui_->AddFileButton, ui_->ListView1,
                          form4_->CheckBoxShutDown()},
        timings);
}

void TForm1::ConvertNowButtonClick()
{
    timerTimeLeft_.start();
    Conversion().Start();
}

void TForm1::StopConvertButtonClick()
{
    if (engine::AskAndStop(Conversion(), Prompt())) ui_->ProgressBar1->setValue(0);
}

}  // namespace app
