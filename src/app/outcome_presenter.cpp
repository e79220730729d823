/*
 * Tells the user how jobs are going and how they ended, from the notes the conversion keeps for
 * each job id. While a batch runs, a timer refreshes the time left in the status bar, and tooltips
 * on the list are put together afresh each time one is asked for. When a batch ends, BatchEnded
 * turns its notes into report rows, writes the report and notifies the user if the window is not
 * active. List rows and job ids are matched anew at each use, since a job's row can change or go
 * while its id stays.
 */
#include "app/outcome_presenter.h"

#include <QAction>
#include <QDateTime>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolTip>

#include "app/conversion_link.h"
#include "app/encoder_output_window.h"
#include "app/form1.h"
#include "app/job_list_view.h"
#include "app/jobs_menu.h"
#include "app/path_text.h"
#include "app/translations.h"
#include "app/ui_form1.h"
#include "app/window_menus.h"
#include "core/batch_report.h"
#include "core/encoder_output.h"
#include "core/job_list.h"
#include "core/time_left.h"
#include "engine/conversion_engine.h"
#include "platform/folder_listing.h"
#include "platform/platform.h"
#include "platform/settings_storage.h"

namespace app {

namespace {

constexpr int TimeLeftPanel = 2;
constexpr int TimeLeftRefreshMs = 1000;
constexpr int StatusMessageMs = 8000;
constexpr const char* ReportsFolder = "/reports";

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A passed check gives one text; a failed one gives the words of each problem, joined by commas.
QString CheckWords(const core::OutputCheck& check)
{
    if (check.Passed()) return ShownText(core::OutputCheckText(check));
    QStringList problems;
    for (const core::OutputProblem problem : check.problems)
        problems << ShownText(core::ProblemWordsOf(check, problem));
    return problems.join(QStringLiteral(", "));
}

}  // namespace

// The command is added at the end of the Jobs menus, so its place depends on what was added before
// this constructor runs. The timer gets its interval here but is not started.
OutcomePresenter::OutcomePresenter(TForm1& form, Ui::TForm1& ui, WindowMenus& menus)
    : QObject(&form), form_(form), ui_(ui), menus_(menus), listViewport_(ui.ListView1->viewport())
{
    timerTimeLeft_.setInterval(TimeLeftRefreshMs);
    connect(&timerTimeLeft_, &QTimer::timeout, this, &OutcomePresenter::TimerTimeLeftTimer);

    menus.Jobs().AddSeparator();
    menus.Jobs().Add("ShowEncoderOutput1", QCoreApplication::translate("TForm1", "Show Encoder Output"),
                     QKeySequence(Qt::CTRL | Qt::Key_E), this, &OutcomePresenter::ShowEncoderOutput1Click);

    auto* showReport = new QAction(QCoreApplication::translate("TForm1", "Show Last Batch Report"), &form);
    showReport->setObjectName(QStringLiteral("ShowLastBatchReport1"));
    // Both go in before Exit, one after the other, which gives the order report, separator, Exit.
    ui.File1->insertAction(ui.Exit1, showReport);
    ui.File1->insertSeparator(ui.Exit1);
    connect(showReport, &QAction::triggered, this, &OutcomePresenter::ShowLastBatchReport1Click);

    // A scroll area's tooltip events arrive at its viewport, so the filter sits there and not on
    // the list view itself.
    ui.ListView1->viewport()->installEventFilter(this);
}

// The notes of the job in that row, or nothing when the row is out of range or the notes name no
// source. Callers may therefore pass the -1 that stands for no row.
std::optional<core::JobNotes> OutcomePresenter::NotesOfRow(int row)
{
    if (row < 0 || row >= form_.JobList().RowCount()) return std::nullopt;
    core::JobNotes notes = form_.Conversion().NotesOf(form_.JobList().IdOf(row));
    if (notes.source.empty()) return std::nullopt;
    return notes;
}

// Reads the duration back from the text in the list's Duration column. The row is not checked
// here: callers have first got notes for it from NotesOfRow, which turns bad rows away.
std::optional<core::TimeLeft> OutcomePresenter::TimeLeftOfRow(int row, const core::JobNotes& notes)
{
    const auto duration = core::DurationSecondsOf(form_.JobList().SubItem(row, core::DurationColumn));
    return core::EstimateTimeLeft(notes.encoderSeconds, notes.runSeconds, duration);
}

// The source path is always the first line for a valid row, and the rest depends on the job's
// state. A job whose notes have not ended while no batch runs shows the path alone, unless it was
// passed over.
QString OutcomePresenter::JobToolTip(int row)
{
    if (row < 0 || row >= form_.JobList().RowCount()) return {};
    QStringList lines{ShownPath(form_.JobList().Source(row))};
    const std::optional<core::JobNotes> notes = NotesOfRow(row);
    if (!notes) return lines.join(QLatin1Char('\n'));
    const bool running = form_.ConversionRunning() && !notes->ended;
    if (running) {
        // Side by side, the status bar shows the batch; each running job's size is in its tooltip.
        if (const auto size =
                form_.ConversionHost() ? form_.ConversionHost()->OutputSizeOf(form_.JobList().IdOf(row)) : std::nullopt)
            lines << Text(core::OutputSizeText(*size));
        // The speed can be known when the time left is not, so without an estimate it is shown on
        // its own, and only if above zero.
        if (const auto estimate = TimeLeftOfRow(row, *notes)) {
            lines << QCoreApplication::translate("TForm1", "Speed: %1 real time")
                         .arg(Text(core::SpeedText(estimate->speed)))
                  << QCoreApplication::translate("TForm1", "Time left: %1")
                         .arg(Text(core::ClockText(estimate->secondsLeft)));
        } else if (const double speed = core::SpeedOf(*notes); speed > 0) {
            lines << QCoreApplication::translate("TForm1", "Speed: %1 real time").arg(Text(core::SpeedText(speed)));
        }
    } else if (core::PassedOver(*notes)) {
        // Tested before the ended case, so that a skipped job is not worded as a failed one.
        lines << QCoreApplication::translate("TForm1", "Skipped: %1")
                     .arg(ShownText(core::ReasonTextOf(notes->status, *notes)));
    } else if (notes->ended) {
        const core::FailureReason reason = core::ReasonOf(notes->status, *notes);
        if (reason != core::FailureReason::None) {
            lines << QCoreApplication::translate("TForm1", "Why it failed: %1")
                         .arg(ShownText(core::ReasonWordsOf(notes->status, *notes)));
            // An encoder that did not start has its start failure shown; for other reasons its
            // last error line is shown, if there is one.
            if (reason == core::FailureReason::EncoderNotStarted)
                lines << QCoreApplication::translate("TForm1", "Encoder: %1").arg(Text(notes->startFailure));
            else if (!notes->lastErrorLine.empty())
                lines << QCoreApplication::translate("TForm1", "Encoder: %1").arg(Text(notes->lastErrorLine));
        }
        // Stands outside the failure branch, so a checked output gets its line whether or not the
        // job failed.
        if (notes->check.checked)
            lines << QCoreApplication::translate("TForm1", "Output check: %1").arg(CheckWords(notes->check));
    }
    return lines.join(QLatin1Char('\n'));
}

bool OutcomePresenter::eventFilter(QObject* watched, QEvent* event)
{
    // Other events, and those of other objects, go on to the base class unchanged.
    if (watched != listViewport_ || event->type() != QEvent::ToolTip) return QObject::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    // Over empty space the index is invalid and its row is -1, for which JobToolTip returns an
    // empty text, and a tooltip still on screen is hidden.
    const QString text = JobToolTip(ui_.ListView1->indexAt(help->pos()).row());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, ui_.ListView1->viewport());
    return true;
}

// Shows the whole batch's time left when jobs run side by side, otherwise that of the one running
// job. The text starts empty, so a tick without an estimate clears the panel instead of leaving an
// old time there.
void OutcomePresenter::TimerTimeLeftTimer()
{
    QString shown;
    const ConversionLink* host = form_.ConversionHost();
    // The host is followed only once ConversionRunning() has said yes, so keep that test first in
    // both conditions.
    if (form_.ConversionRunning() && host->SideBySide()) {
        if (const auto estimate = host->BatchTimeLeft()) shown = Text(core::ClockText(estimate->secondsLeft));
    } else if (form_.ConversionRunning() && host->RunningJob()) {
        const int row = form_.JobList().RowOf(*host->RunningJob());
        const std::optional<core::JobNotes> notes = NotesOfRow(row);
        if (notes && !notes->ended) {
            if (const auto estimate = TimeLeftOfRow(row, *notes)) shown = Text(core::ClockText(estimate->secondsLeft));
        }
    } else if (!form_.Conversion().WorkerRunning()) {
        // The timer stops only when the worker has ended too; this last tick still goes on to
        // clear the panel.
        timerTimeLeft_.stop();
    }
    menus_.SetStatusPanelText(TimeLeftPanel, shown);
    menus_.StatusPanel(TimeLeftPanel)
        ->setToolTip(shown.isEmpty() ? QString() : QCoreApplication::translate("TForm1", "Time left: %1").arg(shown));
    // The panel shows a bare clock time, so screen readers are given the same sentence as the
    // tooltip.
    menus_.StatusPanel(TimeLeftPanel)
        ->setAccessibleName(shown.isEmpty() ? QString()
                                            : QCoreApplication::translate("TForm1", "Time left: %1").arg(shown));
}

// A job without notes still opens the window, with no lines in it.
void OutcomePresenter::ShowEncoderOutput1Click()
{
    const int row = ui_.ListView1->SelectedRow();
    if (row < 0) return;
    QStringList lines;
    if (const std::optional<core::JobNotes> notes = NotesOfRow(row))
        for (const std::string& line : notes->encoderLines) lines << Text(line);
    // An output window already among the form's direct children is used again, so repeated calls
    // do not pile up windows.
    auto* window = form_.findChild<EncoderOutputWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) window = new EncoderOutputWindow(&form_);
    window->ShowLines(ShownPath(form_.JobList().Source(row)), lines);
}

void OutcomePresenter::BatchEnded()
{
    std::vector<core::ReportRow> rows;
    for (const auto& [jobId, notes] : form_.Conversion().NotesOfBatch()) {
        const int row = form_.JobList().RowOf(jobId);
        // A job no longer in the list has row -1, and the status in its notes stands in for the
        // Progress text.
        const std::string shown = row >= 0 ? form_.JobList().SubItem(row, core::ProgressColumn) : notes.status;
        rows.push_back(core::ReportRowOf(notes.source, shown, notes));
    }
    // A batch without notes leaves no report and sends no notification.
    if (rows.empty()) return;
    menus_.SetStatusPanelText(TimeLeftPanel, {});
    WriteBatchReport(rows);
    if (!form_.isActiveWindow()) {
        const core::BatchCounts counts = core::CountsOf(rows);
        form_.Actions().Notify(
            QCoreApplication::translate("TForm1", "Conversion finished"),
            QCoreApplication::translate("TForm1", "%1 done, %2 failed").arg(counts.done).arg(counts.failed));
    }
}

void OutcomePresenter::WriteBatchReport(const std::vector<core::ReportRow>& rows)
{
    // Read once, so that the time inside the report and the one in its file name agree. The
    // milliseconds keep apart batches that end in the same second: 14:05:09.042 ends the stamp
    // with 140509-042.
    const QDateTime now = QDateTime::currentDateTime();
    const std::string html =
        core::BatchReportHtml(rows, now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
    const std::string path = platform::UserDataFolder() + ReportsFolder + "/" +
        core::ReportFileName(now.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")).toStdString());
    std::string error;
    if (platform::ReplaceFileContent(path, html, error)) {
        // Set only after a successful write; a failed one leaves the earlier report as the one to
        // open.
        lastReportPath_ = path;
    } else {
        ui_.StatusBar1->showMessage(
            QCoreApplication::translate("TForm1", "The batch report could not be written: %1").arg(Text(error)),
            StatusMessageMs);
    }
}

void OutcomePresenter::ShowLastBatchReport1Click()
{
    // The report written last in this session comes first. Without one, the newest name among the
    // files in the reports folder is taken, so reports of earlier sessions can be opened too. A
    // folder that cannot be listed adds no names.
    std::string path = lastReportPath_;
    if (path.empty()) {
        const std::string folder = platform::UserDataFolder() + ReportsFolder;
        std::vector<std::string> names;
        if (const auto entries = platform::ListFolder(folder))
            for (const platform::FolderEntry& entry : *entries)
                if (entry.isFile) names.push_back(entry.name);
        const std::string newest = core::NewestReportName(names);
        if (!newest.empty()) path = folder + "/" + newest;
    }
    if (path.empty()) {
        ui_.StatusBar1->showMessage(QCoreApplication::translate("TForm1", "No batch report has been written yet."),
                                    StatusMessageMs);
        return;
    }
    form_.Actions().OpenLink(UrlOfPath(path));
}

}  // namespace app
