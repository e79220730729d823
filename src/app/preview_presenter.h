#pragma once
// "Preview" among the job list's commands (its popup menu and the Jobs menu) with its key: the
// selected row's source, framed as its conversion with the settings as they stand will frame it, in
// the preview window. The calls come from the core and run in the engine on a thread of their own;
// one preview runs at a time, and closing its window ends it.

#include <QObject>
#include <QPointer>
#include <QTemporaryDir>
#include <memory>

#include "core/preview.h"
#include "engine/preview_run.h"

class QAction;

namespace Ui {
class TForm1;
}

namespace app {

class PreviewWindow;
class TForm1;
class WindowMenus;

class PreviewPresenter : public QObject {
public:
    // Adds "Preview" to the job list's commands.
    PreviewPresenter(TForm1& form, Ui::TForm1& ui, WindowMenus& menus);
    // A preview still running ends with its encoder.
    ~PreviewPresenter() override;

    QAction* Preview1() const { return preview1_; }
    // The selected row's preview; while one runs, its window is brought forward and no second
    // encoder starts.
    void Preview1Click();
    bool Running() const { return run_ != nullptr; }

private:
    void Finished(int number, const core::PreviewOutcome& outcome);
    QString PicturePath() const;

    TForm1& form_;
    Ui::TForm1& ui_;
    QAction* preview1_;
    QPointer<PreviewWindow> window_;
    std::unique_ptr<QTemporaryDir> pictures_;  // the pictures' folder, while the window lives
    std::unique_ptr<engine::PreviewRun> run_;  // after the folder, so it ends first
    int runNumber_ = 0;  // the run whose report the window waits for
};

}  // namespace app
