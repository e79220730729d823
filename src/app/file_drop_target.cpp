/*
 * Turns drops on the job list, and paths the program passes in, into files added through the
 * window's intake. Both ways meet in AddGivenPaths, which first asks WhyNoFilesNow and, if there
 * is a reason, shows it in the status bar and adds nothing. Drops and start-up files get there
 * through a zero-length timer, so the work is done on a later turn of the event loop.
 */
#include "app/file_drop_target.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include "app/form1.h"
#include "app/path_text.h"
#include "app/ui_form1.h"
#include "engine/conversion_engine.h"
#include "intake/file_intake.h"
#include "platform/platform.h"

namespace app {

namespace {

constexpr int RefusalMessageMs = 8000;

// Gives an empty list for null data or data without links. A link that PathOfChosenUrl cannot turn
// into a path is left out, and the others are kept.
std::vector<std::string> LocalPathsOf(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls())
        if (const auto path = PathOfChosenUrl(url)) paths.push_back(*path);
    return paths;
}

}  // namespace

FileDropTarget::FileDropTarget(TForm1& form, Ui::TForm1& ui)
    : QObject(&form), form_(form), ui_(ui), listViewport_(ui.ListView1->viewport())
{
    ui.ListView1->setAcceptDrops(true);
    ui.ListView1->viewport()->setAcceptDrops(true);
    ui.ListView1->setDragDropMode(QAbstractItemView::DropOnly);
    // Drag events of a scroll area arrive at its viewport, not at the view, so the filter has to
    // sit there.
    ui.ListView1->viewport()->installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != listViewport_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (LocalPathsOf(drag->mimeData()).empty()) break;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        std::vector<std::string> paths = LocalPathsOf(drop->mimeData());
        if (paths.empty()) break;
        drop->acceptProposedAction();
        // The analysis waits and shows its window: the file manager that dropped must not wait for it.
        QTimer::singleShot(0, this, [this, paths = std::move(paths)] { AddGivenPaths(paths); });
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

QString FileDropTarget::WhyNoFilesNow()
{
    // Conversion() makes the engine if there is none yet, and that throws until the options window
    // is attached, so no paths may be added before then.
    if (form_.ConversionRunning() || form_.Conversion().WorkerRunning())
        return QCoreApplication::translate("TForm1", "Files cannot be added while a conversion runs.");
    if (form_.Intake().AnalysisRunning() || form_.Intake().AnalysisSplashHeld())
        return QCoreApplication::translate("TForm1", "Files cannot be added while files are being analysed.");
    return {};
}

void FileDropTarget::AddGivenPaths(const std::vector<std::string>& paths)
{
    if (paths.empty()) return;
    // Asked when the timer fires, not at the drop, so a batch begun in between still refuses the
    // files.
    if (const QString why = WhyNoFilesNow(); !why.isEmpty()) {
        ui_.StatusBar1->showMessage(why, RefusalMessageMs);
        return;
    }
    if (form_.Intake().AddGivenPaths(paths) == intake::FileIntake::Outcome::NoMediaFilesInFolders)
        ui_.StatusBar1->showMessage(
            QCoreApplication::translate("TForm1", "No RealMedia files were found in that folder."), RefusalMessageMs);
}

void FileDropTarget::AddFilesWhenShown(const std::vector<std::string>& paths)
{
    std::vector<std::string> absolute;
    absolute.reserve(paths.size());
    // The encoder runs in the program's folder; a path relative to where the user started the program
    // must not be read from there.
    for (const std::string& path : paths) absolute.push_back(platform::AbsolutePath(path));
    if (absolute.empty()) return;
    QTimer::singleShot(0, this, [this, absolute] { AddGivenPaths(absolute); });
}

}  // namespace app
