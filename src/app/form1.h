#pragma once
// The main window (Form1): its widgets, its start-up and closing steps and its handlers, which hand
// each job to the class that does it: the settings (settings_panel.h) and their file
// (settings_keeper.h), the menus and the status bar (window_menus.h), what became of each job
// (outcome_presenter.h), dropped files (file_drop_target.h), the power-off countdown
// (power_off_countdown.h), the Help menu (help_menu.h), the conversion (conversion_link.h), the
// adding of files (form1_intake.cpp) and the saved job list (job_list_keeper.h).

#include <QMainWindow>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/external_actions.h"
#include "app/job_list_model.h"
#include "app/qt_controls.h"
#include "core/controls.h"
#include "core/command_builder.h"
#include "core/job_outcome.h"
#include "core/encoder_command.h"
#include "core/job_table.h"
#include "core/run_state.h"

class QLabel;
class QMenu;

namespace Ui {
class TForm1;
}

namespace intake {
class FileIntake;
}
namespace engine {
class ConversionEngine;
struct EngineTimings;
}  // namespace engine

namespace app {

class TForm3;
class TForm4;
class BatchEndCommands;
class ConversionLink;
struct CommandWiring;
class FileDropTarget;
class HelpMenu;
class IntakeWiring;
class JobListKeeper;
class JobListView;
class OutcomePresenter;
class PowerOffCountdown;
class PresetsMenu;
class PreviewPresenter;
class SettingsKeeper;
class SettingsPanel;
class WindowMenus;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // Creating the window runs its start-up steps (FormCreate). The program folder comes from the
    // caller, so the window can be pointed at any folder.
    explicit TForm1(std::string appFolder, QWidget* parent = nullptr);
    ~TForm1() override;

    core::RunState& State() { return state_; }
    // From the window's creation until it is first shown, or until the options window's shutdown box
    // has been set from the settings file: a check of that box then asks nothing.
    bool StartingUp() const { return startingUp_; }
    void EndStartingUp() { startingUp_ = false; }
    core::JobTable& JobList() { return jobs_; }
    JobListView& ListView1() const;
    const std::string& HelpFile() const;
    QMenu* PopupListView1() const;
    QTimer* TimerShutdown2();
    void SetStatusPanelText(int panel, const QString& text);
    QString StatusPanelText(int panel) const;

    // Message boxes go through this; tests put their own answerer in.
    void SetPrompt(core::Prompt* prompt) { prompt_ = prompt; }
    core::Prompt& Prompt() { return *prompt_; }
    // The open and folder dialogs likewise.
    void SetFileDialogs(core::FileDialogs* dialogs) { fileDialogs_ = dialogs; }
    core::FileDialogs& FileDialogs() { return *fileDialogs_; }

    // Links, the manual and the power-off go through this. The program puts in the real actions at
    // start; until then they do nothing.
    void SetExternalActions(ExternalActions* actions) { actions_ = actions; }
    ExternalActions& Actions() { return *actions_; }

    // The end of a batch with the shutdown option on: shows the warning and starts counting to the
    // power-off. Call on the window thread.
    void StartShutdownCountdown();
    // The desktop session is ending: stop counting, so no window holds the session's end up.
    void AgreeToSessionEnd();
    PowerOffCountdown& Countdown() { return *countdown_; }

    // The options window is created after this one; its check boxes join the settings then.
    void AttachOptionsWindow(TForm4* form4);

    // The builder of encoder calls over this window's settings, for the conversion engine. It exists
    // once the options window is attached, and may be called from any thread.
    const core::CommandBuilder& CommandBuilder();
    // The row's job with the given settings, or with the settings panel's as they stand now.
    core::Job JobOfRow(int row, const core::ChoiceSheet& settings);
    core::Job JobOfRow(int row);

    // The conversion engine over this window, made at its first use. Tests may give it shorter
    // pauses first; a batch that still runs is ended.
    engine::ConversionEngine& Conversion();
    void UseConversionTimings(const engine::EngineTimings& timings);
    // The window as the engine's host; none before the engine's first use.
    ConversionLink* ConversionHost() { return conversion_.get(); }
    // A batch runs, as the engine says; none before the engine's first use.
    bool ConversionRunning() const;

    void LockControls();
    void UnlockControls();
    bool CheckRequiredFiles();
    void ApplyOutputFormat();
    // The settings the widgets show, as one value (settings_panel.h).
    SettingsPanel& Settings() { return *settings_; }
    // The Presets menu (presets_menu.h).
    PresetsMenu& Presets() { return *presets_; }
    // Adding files and their analysis (made on first use).
    intake::FileIntake& Intake();

    // What became of each job (outcome_presenter.h).
    QString JobToolTip(int row);
    void BatchEnded();
    const std::string& LastReportPath() const;

    // Files and folders from outside the open dialog (file_drop_target.h).
    void AddGivenPaths(const std::vector<std::string>& paths);
    void AddFilesWhenShown(const std::vector<std::string>& paths);

    // The settings file: loaded once while the windows are created, saved when this window closes.
    virtual void SaveSettings();
    virtual void LoadSettings();
    // Where SaveSettings writes, as the file system stands now.
    std::string SettingsFileToWrite() const;

    // The job list on disk (job_list_keeper.h).
    JobListKeeper& KeptJobList() { return *jobListKeeper_; }

public slots:
    void AddFileButtonClick();
    void StopConvertButtonClick();
    void ConvertNowButtonClick();
    void CheckAllItems1Click();
    void UncheckAllItems1Click();
    void DeleteSelectedItem1Click();
    void ClearAllItems1Click();
    void ComboOutputFormatChange();
    void ButtonBrowseForFolderClick();
    void TrackBar1Change();
    void ButtonStopSmallClick();
    void TimerShutdown2Timer();
    void AddFiles1Click();
    void Convert1Click();
    void Exit1Click();
    void SetGeneralOptions1Click();
    void OpenHelpFile1Click();
    void VisitOurWebsite1Click();
    void About1Click();
    void Label1MouseEnter();
    void ListView1DblClick(int row);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildJobList();
    void ConnectHandlers();
    void GiveButtonsPictures();
    void FixWindowGeometry();
    void FormCreate();
    void FormShow();
    void KeepJobList();
    void AttachCommandBuilder();
    bool FormCloseQuery() const;
    void FormClose();

    std::unique_ptr<Ui::TForm1> ui_;
    core::RunState state_;
    TForm4* form4_ = nullptr;
    bool restoreOffered_ = false;
    bool startingUp_ = false;

    core::JobTable jobs_;  // what ListView1 shows
    JobListModel jobListModel_;  // before the table goes, the view is left with no rows
    // Child objects of this window, each for one of its jobs.
    SettingsPanel* settings_ = nullptr;
    WindowMenus* menus_ = nullptr;
    PresetsMenu* presets_ = nullptr;
    OutcomePresenter* outcomes_ = nullptr;
    BatchEndCommands* batchEnd_ = nullptr;
    PreviewPresenter* previews_ = nullptr;
    FileDropTarget* dropTarget_ = nullptr;
    PowerOffCountdown* countdown_ = nullptr;
    IntakeWiring* intake_ = nullptr;
    JobListKeeper* jobListKeeper_ = nullptr;
    std::unique_ptr<SettingsKeeper> settingsFile_;
    std::unique_ptr<HelpMenu> help_;

    std::unique_ptr<CommandWiring> commandWiring_;

    MessageBoxPrompt messageBoxPrompt_;
    core::Prompt* prompt_ = &messageBoxPrompt_;
    InertExternalActions inertActions_;
    ExternalActions* actions_ = &inertActions_;
    QtFileDialogs qtFileDialogs_;
    core::FileDialogs* fileDialogs_ = &qtFileDialogs_;

    // Last, so that a batch still running ends while every control above still exists.
    std::unique_ptr<ConversionLink> conversion_;
};

}  // namespace app
