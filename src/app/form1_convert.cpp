// Converting: "Convert Now !" and "Stop Convert" wired to the engine, and the window as the
// engine's host. Each row of the job list is a job whose id is the row's id; a report for a row
// that is gone changes nothing.
#include <QCoreApplication>

#include "app/command_wiring.h"
#include "app/conversion_link.h"
#include "app/form1.h"
#include "app/job_list_keeper.h"
#include "app/job_list_view.h"
#include "app/jobs_menu.h"
#include "app/window_menus.h"
#include "app/options_window.h"
#include "app/settings_panel.h"
#include "app/outcome_presenter.h"
#include "app/ui_form1.h"
#include "core/job_list.h"
#include "core/job_outcome.h"
#include "core/required_files.h"
#include "core/user_text.h"
#include "intake/output_reading.h"

namespace app {

namespace {
constexpr int OutputSizePanel = 1;  // beside it, side by side: the jobs done of the batch
constexpr const char* AllDoneText = USER_TEXT("All Conversion Jobs Done!");
}  // namespace

ConversionLink::ConversionLink(TForm1& form, const ConversionWidgets& widgets, const engine::EngineTimings& timings)
    : form_(form), widgets_(widgets), engine_(form.State(), *this, form.CommandBuilder(), handOff_, timings)
{
    FollowTicks();
}

// Lets the user change a batch while it runs: ticking a row takes its job in, unticking or
// removing the row leaves it out.
void ConversionLink::FollowTicks()
{
    QAbstractItemModel* rows = widgets_.listView1->model();
    // Without a model there is nothing to follow. The window gives the list its model in its
    // constructor, before a link can be made.
    if (!rows) return;
    QObject::connect(rows, &QAbstractItemModel::dataChanged, widgets_.listView1,
                     [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                         // The same signal reports changed texts, such as the progress this class
                         // writes itself, so only changes of the tick are let through.
                         if (!engine_.WorkerRunning() || !roles.contains(Qt::CheckStateRole)) return;
                         const core::JobTable& jobs = form_.JobList();
                         // Both ends of the range count: a change from row 0 to row 4 concerns
                         // five jobs.
                         for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
                             if (jobs.Checked(row))
                                 engine_.TakeIn(jobs.IdOf(row));
                             else
                                 engine_.LeaveOut(jobs.IdOf(row));
                         }
                     });
    QObject::connect(rows, &QAbstractItemModel::rowsAboutToBeRemoved, widgets_.listView1,
                     [this](const QModelIndex&, int first, int last) {
                         if (!engine_.WorkerRunning()) return;
                         // This signal comes before the removal, while the ids can still be read
                         // from the table. Afterwards the same row numbers would belong to other
                         // jobs or to none.
                         for (int row = first; row <= last; ++row) engine_.LeaveOut(form_.JobList().IdOf(row));
                     });
}

bool ConversionLink::RequiredFilesMissing() { return form_.CheckRequiredFiles(); }

void ConversionLink::StartBatch()
{
    if (engine_.WorkerRunning()) return;
    const core::ChoiceSheet& settings = form_.Settings().Sheet();
    const int rowCount = form_.JobList().RowCount();
    std::vector<core::Job> jobs;
    jobs.reserve(static_cast<std::size_t>(rowCount));
    // Filled before Start, because BatchStarted builds its progress from this set. Every row goes
    // to the engine, but only ticked ones enter here: with ids 4, 7 and 9 and 7 unticked, the
    // engine gets three jobs and the set holds 4 and 9.
    tickedJobs_.clear();
    for (int row = 0; row < rowCount; ++row) {
        jobs.push_back(form_.JobOfRow(row, settings));
        if (jobs.back().ticked) tickedJobs_.insert(jobs.back().id);
    }
    engine_.Start(std::move(jobs));
}

void ConversionLink::SetJobsAtATime(int jobs) { engine_.RunSideBySide(jobs); }

std::optional<core::TimeLeft> ConversionLink::BatchTimeLeft() const
{
    // The batch clock is started only for jobs running side by side, so otherwise there is no time
    // to estimate from.
    if (!sideBySide_) return std::nullopt;
    // The clock counts milliseconds and the estimate takes seconds: 90500 becomes 90.5.
    return batch_.Estimate(static_cast<double>(batchClock_.elapsed()) / 1000.0);
}

std::optional<std::string> ConversionLink::OutputSizeOf(int jobId) const
{
    const auto found = outputSizes_.find(jobId);
    if (found == outputSizes_.end()) return std::nullopt;
    return found->second;
}

void ConversionLink::ShowBatchProgress()
{
    widgets_.progressBar1->setValue(core::BarPosition(batch_.Percent()));
    form_.SetStatusPanelText(OutputSizePanel, CountText(batch_));
}

QString ConversionLink::CountText(const core::BatchProgress& batch)
{
    const core::BatchCounts& counts = batch.Counts();
    // The longer text appears as soon as one job failed or was skipped: "3 of 5 jobs done" becomes
    // "3 of 5 jobs done, 1 failed, 0 skipped".
    if (counts.failed == 0 && counts.skipped == 0)
        return QCoreApplication::translate("TForm1", "%1 of %2 jobs done").arg(counts.done).arg(batch.Jobs());
    return QCoreApplication::translate("TForm1", "%1 of %2 jobs done, %3 failed, %4 skipped")
        .arg(counts.done)
        .arg(batch.Jobs())
        .arg(counts.failed)
        .arg(counts.skipped);
}

void ConversionLink::SetRowText(int jobId, int subItem, const std::string& text)
{
    // Looked up by id for each report, since removing a row changes the numbers of the rows below
    // it.
    const int row = form_.JobList().RowOf(jobId);
    if (row >= 0) form_.JobList().SetSubItem(row, subItem, text);
}

bool ConversionLink::ShutsDownAfterBatch() const { return form_.Settings().Sheet().shutDown; }

core::OutputCheck ConversionLink::CheckOutput(const std::string& source, const std::string& output,
                                              const std::string& extension, const core::SourceRead& read)
{
    return intake::CheckOutput(source, output, extension, read);
}

void ConversionLink::Tell(const std::string& message)
{
    form_.Prompt().Ask(message, core::InformationCaption, core::PromptButtons::Ok, core::PromptIcon::Information);
}

void ConversionLink::SwitchBatchCommands(bool enabled)
{
    widgets_.convertNowButton->setEnabled(enabled);
    widgets_.addFileButton->setEnabled(enabled);
    // The list sends the request that opens the pop-up menu only under CustomContextMenu.
    // PreventContextMenu also keeps the request from going on to the parent widget.
    widgets_.listView1->setContextMenuPolicy(enabled ? Qt::CustomContextMenu : Qt::PreventContextMenu);
    widgets_.jobCommands->SwitchCommands(enabled);
}

void ConversionLink::BatchStarted()
{
    form_.JobList().SetSubItemOfAll(core::ProgressColumn, "");
    SwitchBatchCommands(false);
    batch_ = core::BatchProgress(tickedJobs_);
    // Decided once for the whole batch. If true, the bar and the panel show the batch as a whole;
    // if false, they show the run in progress. The job handlers below choose by this flag.
    sideBySide_ = engine_.JobsAtATime() > 1;
    outputSizes_.clear();
    if (sideBySide_) {
        batchClock_.start();
        ShowBatchProgress();
    }
}

void ConversionLink::BatchAbandoned(const std::string& why)
{
    form_.UnlockControls();
    Tell(why);
}

void ConversionLink::BatchEnded(const engine::BatchEnd& end)
{
    // A batch that ends with powering off says nothing: the countdown follows.
    if (end.ranToEnd && !ShutsDownAfterBatch()) Tell(AllDoneText);
    runningJob_.reset();
    SwitchBatchCommands(true);
    form_.KeptJobList().NoteBatchEnded();
    form_.UnlockControls();
    // A batch that went wrong anywhere says so in place of the last run's size. One whose every
    // ticked job was skipped started no run, and still has its report to give.
    const core::BatchCounts& counts = batch_.Counts();
    // Side by side, ShowBatchProgress has already put these counts in the panel.
    if (!sideBySide_ && (counts.failed > 0 || counts.skipped > 0))
        form_.SetStatusPanelText(OutputSizePanel, CountText(batch_));
    if (end.anyJobStarted || counts.skipped > 0) form_.BatchEnded();
    // Comes last, after the controls are unlocked and the report is given. A batch that was
    // stopped, or that started no job, does not lead to powering off.
    if (end.anyJobStarted && !end.stopped && ShutsDownAfterBatch()) form_.StartShutdownCountdown();
}

// One update can carry several values, and those that are not set change nothing. The order
// matters: a start is handled before the values that come with it, and the end of a run after
// them.
void ConversionLink::JobUpdated(const engine::JobUpdate& update)
{
    using Stage = engine::JobUpdate::Stage;
    const int id = update.jobId;
    if (update.stage == Stage::Next) JobNext();
    if (update.stage == Stage::Started) JobStarted(id);
    if (update.status) JobStatus(id, *update.status);
    if (update.percent) JobProgress(id, *update.percent);
    if (update.frames) SetRowText(id, core::FramesColumn, *update.frames);
    if (update.outputSize) JobOutputSize(id, *update.outputSize);
    if (update.duration) SetRowText(id, core::DurationColumn, *update.duration);
    // Handled after the percent, so a complete run leaves the bar at 100 even if the same update
    // reported 98.
    if (update.stage == Stage::RunEnded) RunEnded(update.complete);
    if (update.stage == Stage::RunCleared) RunCleared();
    if (update.stage == Stage::Finished && update.outcome) JobFinished(id, *update.outcome);
}

void ConversionLink::JobNext()
{
    if (!sideBySide_) widgets_.progressBar1->setValue(0);
}

void ConversionLink::JobStarted(int jobId)
{
    runningJob_ = jobId;
    form_.LockControls();
    if (const int row = form_.JobList().RowOf(jobId); row >= 0) form_.ListView1().ScrollToRow(row);
}

void ConversionLink::JobStatus(int jobId, const std::string& status)
{
    SetRowText(jobId, core::ProgressColumn, status);
}

void ConversionLink::JobProgress(int jobId, double percent)
{
    if (sideBySide_) {
        batch_.JobAt(jobId, percent);
        ShowBatchProgress();
    } else {
        widgets_.progressBar1->setValue(core::BarPosition(percent));
    }
    // The row shows its own job's percent in both modes, even when the bar stands for the whole
    // batch.
    JobStatus(jobId, core::PercentText(percent));
}

void ConversionLink::JobOutputSize(int jobId, const std::string& kilobytes)
{
    // Side by side the panel is taken by the job counts, so the size is kept for OutputSizeOf
    // instead.
    if (sideBySide_)
        outputSizes_[jobId] = kilobytes;
    else
        form_.SetStatusPanelText(OutputSizePanel, QString::fromStdString(core::OutputSizeText(kilobytes)));
}

void ConversionLink::JobOutputClaimed(int jobId, const std::string& path, const core::FileStamp& before)
{
    form_.KeptJobList().NoteOutputClaim(jobId, path, before);
}

void ConversionLink::RunEnded(bool complete)
{
    if (complete && !sideBySide_) widgets_.progressBar1->setValue(100);
}

void ConversionLink::RunCleared()
{
    if (!sideBySide_) widgets_.progressBar1->setValue(0);
}

void ConversionLink::JobFinished(int jobId, const core::JobNotes& outcome)
{
    // Side by side, another job may have started since this one, and its id must then stay.
    if (runningJob_ == jobId) runningJob_.reset();
    form_.KeptJobList().NoteJobFinished(jobId);
    // Counted in both modes, because BatchEnded reads these counts even when jobs ran one at a
    // time.
    batch_.JobEnded(jobId, outcome);
    if (sideBySide_) ShowBatchProgress();
}

// Does not make the engine, unlike Conversion(), so it can be asked before the options window is
// attached.
bool TForm1::ConversionRunning() const { return conversion_ && conversion_->Engine().Running(); }

engine::ConversionEngine& TForm1::Conversion()
{
    if (!conversion_) UseConversionTimings({});
    return conversion_->Engine();
}

void TForm1::UseConversionTimings(const engine::EngineTimings& timings)
{
    // The old link goes before the new one is built. Assignment alone would build the new one
    // while the old one, perhaps with a batch still running, was still at work on the same
    // widgets.
    conversion_.reset();
    conversion_ =
        std::make_unique<ConversionLink>(*this,
                                         ConversionWidgets{ui_->ProgressBar1, ui_->ConvertNowButton, ui_->AddFileButton,
                                                           ui_->ListView1, &menus_->Jobs()},
                                         timings);
}

void TForm1::ConvertNowButtonClick()
{
    outcomes_->StartTimeLeft();
    // Conversion() is called first in this condition and so makes conversion_, which the next line
    // uses unchecked. The number of jobs is left alone while a batch runs.
    if (!Conversion().WorkerRunning() && form4_) conversion_->SetJobsAtATime(form4_->JobsAtATime());
    conversion_->StartBatch();
}

void TForm1::StopConvertButtonClick()
{
    // The bar is cleared only if AskAndStop returns true; otherwise it keeps its position.
    if (engine::AskAndStop(Conversion(), Prompt())) ui_->ProgressBar1->setValue(0);
}

}  // namespace app
