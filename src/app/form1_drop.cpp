// Files handed to the window from outside the open dialog: dropped on the job list, or named on the
// command line. They take the way of "Add Files"; a folder gives the RealMedia files it holds.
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

std::vector<std::string> LocalPathsOf(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls())
        if (const auto path = PathOfChosenUrl(url)) paths.push_back(*path);
    return paths;
}

}  // namespace

void TForm1::BuildDropTarget()
{
    ui_->ListView1->setAcceptDrops(true);
    ui_->ListView1->viewport()->setAcceptDrops(true);
    ui_->ListView1->setDragDropMode(QAbstractItemView::DropOnly);
}

bool TForm1::ListView1DropEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (LocalPathsOf(drag->mimeData()).empty()) return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        std::vector<std::string> paths = LocalPathsOf(drop->mimeData());
        if (paths.empty()) return false;
        drop->acceptProposedAction();
        // The analysis waits and shows its window: the file manager that dropped must not wait for it.
        QTimer::singleShot(0, this, [this, paths = std::move(paths)] { AddGivenPaths(paths); });
        return true;
    }
    default: return false;
    }
}

QString TForm1::WhyNoFilesNow()
{
    if (state_.ConversionRunning || Conversion().WorkerRunning())
        return QCoreApplication::translate("TForm1", "Files cannot be added while a conversion runs.");
    if (state_.AnalysisRunning || state_.AnalysisSplashHeld)
        return QCoreApplication::translate("TForm1", "Files cannot be added while files are being analysed.");
    return {};
}

void TForm1::AddGivenPaths(const std::vector<std::string>& paths)
{
    if (paths.empty()) return;
    if (const QString why = WhyNoFilesNow(); !why.isEmpty()) {
        ui_->StatusBar1->showMessage(why, RefusalMessageMs);
        return;
    }
    if (Intake().AddGivenPaths(paths) == intake::FileIntake::Outcome::NoMediaFilesInFolders)
        ui_->StatusBar1->showMessage(
            QCoreApplication::translate("TForm1", "No RealMedia files were found in that folder."), RefusalMessageMs);
}

void TForm1::AddFilesWhenShown(const std::vector<std::string>& paths)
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
