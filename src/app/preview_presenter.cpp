/*
 * Runs the selected job's preview and hands its result to the preview window. Preview1Click puts
 * the window into its waiting state, gets the encoder calls from the core and starts an
 * engine::PreviewRun; the run's report is queued back to this object's thread, where Finished
 * shows it. runNumber_ goes up with each start and each closing of the window, so that a late
 * report can be told from the awaited one.
 */
#include "app/preview_presenter.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>

#include "app/form1.h"
#include "app/jobs_menu.h"
#include "app/job_list_view.h"
#include "app/path_text.h"
#include "app/preview_window.h"
#include "app/ui_form1.h"
#include "app/window_menus.h"
#include "core/output_naming.h"

namespace app {

PreviewPresenter::PreviewPresenter(TForm1& form, Ui::TForm1& ui, WindowMenus& menus)
    : QObject(&form), form_(form), ui_(ui),
      preview1_(menus.Jobs().Add("Preview1", QCoreApplication::translate("JobList", "Preview"),
                                 QKeySequence(Qt::CTRL | Qt::Key_P), this, &PreviewPresenter::Preview1Click))
{}

// The run's callback uses this object, so the run ends while all members still stand.
PreviewPresenter::~PreviewPresenter() { run_.reset(); }

void PreviewPresenter::Preview1Click()
{
    const int row = ui_.ListView1->SelectedRow();
    if (row < 0) return;
    if (!window_) {
        window_ = new PreviewWindow(&form_);
        // A window closed while its picture is taken ends that encoder: nobody waits for it.
        connect(window_, &QDialog::finished, this, [this] {
            // Run 1's report may already be queued: with the number now 2, Finished drops it.
            ++runNumber_;
            run_.reset();
        });
    }
    if (run_) {
        window_->show();
        window_->raise();
        return;
    }
    if (!pictures_) pictures_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/reelvane-preview"));
    window_->ShowTaking(ShownPath(form_.JobList().Source(row)));
    core::PreviewAttempts attempts =
        core::PreviewCalls(form_.CommandBuilder(), form_.JobOfRow(row), pictures_->path().toStdString(),
                           core::PreviewMoment(form_.JobList().SubItem(row, core::DurationColumn)));
    // The core's refusal is shown at once; run_ stays empty, so the next click starts afresh.
    if (attempts.calls.empty()) return window_->ShowOutcome(attempts.refusal, {});
    // A failed run writes no picture: the last one must not stand in for it.
    QFile::remove(PicturePath());
    const int number = ++runNumber_;
    run_ = std::make_unique<engine::PreviewRun>(
        std::move(attempts.calls), form_.State().appFolder, [this, number](const core::PreviewOutcome& outcome) {
            // The callback comes on the run's thread, while widgets belong to the window's. The
            // outcome is copied because the reference ends with the callback, and queueing keeps
            // Finished from destroying the run inside its own callback.
            QMetaObject::invokeMethod(
                this, [this, number, outcome] { Finished(number, outcome); }, Qt::QueuedConnection);
        });
}

void PreviewPresenter::Finished(int number, const core::PreviewOutcome& outcome)
{
    // The report of a run whose window was closed before it came is nobody's now.
    if (number != runNumber_) return;
    run_.reset();
    if (window_) window_->ShowOutcome(outcome, PicturePath());
}

// Needs pictures_, which Preview1Click makes before the first run.
QString PreviewPresenter::PicturePath() const
{
    return QDir(pictures_->path()).filePath(QString::fromLatin1(core::PreviewPictureName));
}

}  // namespace app
