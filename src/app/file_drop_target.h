#pragma once
// Files handed to the main window from outside the open dialog: dropped on the job list, or named
// on the command line. They take the way of "Add Files"; a folder gives the RealMedia files it
// holds. Refused, with the reason in the status bar, while a conversion or an analysis runs.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

namespace Ui {
class TForm1;
}

namespace app {

class TForm1;

class FileDropTarget : public QObject {
public:
    // Makes the job list accept drops of local files and folders.
    FileDropTarget(TForm1& form, Ui::TForm1& ui);

    // The paths are the file system's bytes.
    void AddGivenPaths(const std::vector<std::string>& paths);
    // The same once the window has come up, for the files named on the command line.
    void AddFilesWhenShown(const std::vector<std::string>& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString WhyNoFilesNow();

    TForm1& form_;
    Ui::TForm1& ui_;
    // Compared with what the filter watches without reaching through ui_, which the window deletes
    // before its widgets send their last events.
    QPointer<QWidget> listViewport_;
};

}  // namespace app
