/*
 * Gives the user ways to reach a batch's output and to run its failures again. Each folder command
 * works out a path, from the settings or from the engine's notes on a job, and ends in ShowFolder,
 * which reports a failure through Tell. Retrying changes the ticks in the job list first and then
 * starts a batch the way the main window's button does.
 */
#include "app/batch_end_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QStatusBar>

#include "app/form1.h"
#include "app/job_list_view.h"
#include "app/jobs_menu.h"
#include "app/path_text.h"
#include "app/settings_panel.h"
#include "app/ui_form1.h"
#include "app/window_menus.h"
#include "core/job_list.h"
#include "core/text_rules.h"
#include "engine/conversion_engine.h"
#include "platform/platform.h"

namespace app {

namespace {
// After these 8 seconds the message leaves the status bar by itself.
constexpr int StatusMessageMs = 8000;
}

// The File menu's last-batch report action should exist by now: if it is not found, the new action
// goes to the menu's end. This object is the form's child and is deleted with it.
BatchEndCommands::BatchEndCommands(TForm1& form, Ui::TForm1& ui, WindowMenus& menus)
    : QObject(&form), form_(form), ui_(ui)
{
    auto* openOutputFolder = new QAction(QCoreApplication::translate("TForm1", "Open Output Folder"), &form);
    openOutputFolder->setObjectName(QStringLiteral("OpenOutputFolder1"));
    // Beside the last batch's report, where the File menu tells of what a batch made.
    ui.File1->insertAction(form.findChild<QAction*>(QStringLiteral("ShowLastBatchReport1")), openOutputFolder);
    connect(openOutputFolder, &QAction::triggered, this, &BatchEndCommands::OpenOutputFolder1Click);

    menus.Jobs().Add("OpenJobOutputFolder1", QCoreApplication::translate("TForm1", "Open Output Folder"),
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), this,
                     &BatchEndCommands::OpenJobOutputFolder1Click);
    menus.Jobs().AddSeparator();
    menus.Jobs().Add("RetryFailedJobs1", QCoreApplication::translate("TForm1", "Retry Failed Jobs"),
                     QKeySequence(Qt::CTRL | Qt::Key_R), this, &BatchEndCommands::RetryFailedJobs1Click);
}

// The folder is read at each click, so an edit in the settings counts at once.
void BatchEndCommands::OpenOutputFolder1Click() { ShowFolder(core::Trim(form_.Settings().Sheet().outputFolder)); }

void BatchEndCommands::OpenJobOutputFolder1Click()
{
    const int row = ui_.ListView1->SelectedRow();
    // A negative row means that nothing is selected, and the command does nothing.
    if (row >= 0) ShowFolder(OutputFolderOfRow(row));
}

void BatchEndCommands::OpenFolderOfDoneJob(int row)
{
    // A row outside the list is dropped before its job id is looked up.
    if (row < 0 || row >= form_.JobList().RowCount()) return;
    if (core::FateOf(form_.Conversion().NotesOf(form_.JobList().IdOf(row))) == core::JobFate::Done)
        ShowFolder(OutputFolderOfRow(row));
}

std::string BatchEndCommands::OutputFolderOfRow(int row)
{
    // Notes are kept by job id, not by row, so the row is translated first.
    const std::string& output = form_.Conversion().NotesOf(form_.JobList().IdOf(row)).outputPath;
    if (!output.empty()) return platform::FolderOf(output);
    return core::Trim(form_.Settings().Sheet().outputFolder);
}

void BatchEndCommands::ShowFolder(const std::string& folder)
{
    // A missing folder is only reported, not created.
    if (!platform::FolderExists(folder)) {
        Tell(QCoreApplication::translate("TForm1", "The folder does not exist yet: %1").arg(ShownPath(folder)));
        return;
    }
    // The file manager is another program and may have a different working directory, so a
    // relative folder is made absolute first.
    if (!form_.Actions().ShowFolder(platform::AbsolutePath(folder)))
        Tell(QCoreApplication::translate("TForm1", "The file manager could not be started."));
}

void BatchEndCommands::RetryFailedJobs1Click()
{
    const engine::ConversionEngine& engine = form_.Conversion();
    // Each job is judged by the engine's notes on it, and the result tells whether there is
    // anything to retry.
    const bool anyFailed = core::TickOnlyFailed(
        form_.JobList(), [&engine](int jobId) { return core::FateOf(engine.NotesOf(jobId)) == core::JobFate::Failed; });
    if (!anyFailed) {
        Tell(QCoreApplication::translate("TForm1", "No job of the last batch failed."));
        return;
    }
    // This has to follow the ticking, which picks the jobs to convert.
    form_.ConvertNowButtonClick();
}

// A newer message replaces the one still showing.
void BatchEndCommands::Tell(const QString& message) { ui_.StatusBar1->showMessage(message, StatusMessageMs); }

}  // namespace app
