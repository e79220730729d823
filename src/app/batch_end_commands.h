#pragma once
// What a user does after a batch: "Open Output Folder" in the File menu (the output folder), the same
// for the selected job in the job list's commands (the folder of its output), and "Retry Failed
// Jobs", which ticks only the jobs of the last batch that failed and converts them again.

#include <QObject>
#include <string>

namespace Ui {
class TForm1;
}

namespace app {

class TForm1;
class WindowMenus;

class BatchEndCommands : public QObject {
public:
    // Adds the commands to the File menu and to the job list's commands.
    BatchEndCommands(TForm1& form, Ui::TForm1& ui, WindowMenus& menus);

    void OpenOutputFolder1Click();
    void OpenJobOutputFolder1Click();
    // A done job's folder, as a double click on its row asks; other rows ask nothing.
    void OpenFolderOfDoneJob(int row);
    void RetryFailedJobs1Click();

private:
    // The folder shown by the desktop's file manager, or the reason it is not in the status bar.
    void ShowFolder(const std::string& folder);
    // Where the row's output is: the folder of the output its last run wrote or was to write, or
    // the output folder for a job that has not run.
    std::string OutputFolderOfRow(int row);
    void Tell(const QString& message);

    TForm1& form_;
    Ui::TForm1& ui_;
};

}  // namespace app
