#pragma once
// What became of each job, shown to the user: the job list's tooltips, the running job's time left
// in the status bar, the encoder's output of a job, the batch report and the notification at a
// batch's end. The rules live in the core; this class shows what
// they say.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

#include "core/job_outcome.h"
#include "core/time_left.h"

namespace Ui {
class TForm1;
}
namespace core {
struct ReportRow;
}

namespace app {

class TForm1;
class WindowMenus;

class OutcomePresenter : public QObject {
public:
    // Adds its items to the popup and the File menu and watches the job list for tooltips.
    OutcomePresenter(TForm1& form, Ui::TForm1& ui, WindowMenus& menus);

    // A row's tooltip: the source, and what the batch made of it so far.
    QString JobToolTip(int row);
    // The end of a batch: the report written, and the desktop told when the window is not active.
    void BatchEnded();
    const std::string& LastReportPath() const { return lastReportPath_; }

    // The time left in the status bar, every second while a batch runs.
    void StartTimeLeft() { timerTimeLeft_.start(); }
    void TimerTimeLeftTimer();
    void ShowEncoderOutput1Click();
    void ShowLastBatchReport1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<core::JobNotes> NotesOfRow(int row);
    std::optional<core::TimeLeft> TimeLeftOfRow(int row, const core::JobNotes& notes);
    void WriteBatchReport(const std::vector<core::ReportRow>& rows);

    TForm1& form_;
    Ui::TForm1& ui_;
    WindowMenus& menus_;
    // Compared with what the filter watches without reaching through ui_, which the window deletes
    // before its widgets send their last events.
    QPointer<QWidget> listViewport_;
    QTimer timerTimeLeft_;
    std::string lastReportPath_;
};

}  // namespace app
