// The main window's part in adding files and choosing the output folder. The rules live in the
// intake; this file shows its reports in the window's controls.
#include <QObject>
#include <QStatusBar>

#include "app/analyzing_splash.h"
#include "app/form1.h"
#include "app/job_list_view.h"
#include "app/qt_controls.h"
#include "app/responsive_pause.h"
#include "app/settings_panel.h"
#include "app/translations.h"
#include "app/ui_form1.h"
#include "core/format_catalogue.h"
#include "intake/file_intake.h"
#include "intake/intake_host.h"
#include "intake/output_folder.h"
#include "intake/row_texts.h"

namespace app {

namespace {

constexpr int ProblemMessageMs = 8000;

TFormAnalyzingSplash* SplashOf(TForm1& form)
{
    if (auto* splash = form.findChild<TFormAnalyzingSplash*>(QString(), Qt::FindDirectChildrenOnly)) return splash;
    return new TFormAnalyzingSplash(&form);
}

}  // namespace

// The window's side of the adding: jobs in ListView1 for the format selected now, the analysis
// window, and AddFileButton and ConvertNowButton off while it runs.
class IntakeWiring : public QObject, public intake::IntakeHost {
    TForm1& form_;
    const core::Selector& comboOutputFormat_;
    core::JobTable& jobs_;
    JobListView* listView1_;
    WidgetSwitch addFileButton_, convertNowButton_;
    QStatusBar* statusBar1_;
    intake::MediaInfoVideoInfo videoInfo_;

public:
    IntakeWiring(TForm1& form, Ui::TForm1& ui, core::RunState& state, const core::Selector& comboOutputFormat,
                 core::JobTable& jobs)
        : QObject(&form), form_(form), comboOutputFormat_(comboOutputFormat), jobs_(jobs), listView1_(ui.ListView1),
          addFileButton_(ui.AddFileButton), convertNowButton_(ui.ConvertNowButton), statusBar1_(ui.StatusBar1),
          splash(SplashOf(form)), flow(state, *this, videoInfo_)
    {
        splash->SetHandlers([this] { flow.Cancel(); }, [this] { return flow.AnalysisWindowMayClose(); });
    }

    bool RequiredFilesMissing() override { return form_.CheckRequiredFiles(); }
    // The window's dialogs as they are at each request, so a test may swap them at any time.
    std::vector<std::string> ChosenFiles(const std::string& filter) override
    {
        return form_.FileDialogs().OpenFiles(filter);
    }
    void LockControls() override { form_.LockControls(); }
    void UnlockControls() override { form_.UnlockControls(); }
    void AnalysisStarted() override
    {
        splash->ShowOnTop();
        addFileButton_.SetEnabled(false);
        convertNowButton_.SetEnabled(false);
    }
    void AnalysisEnded() override
    {
        splash->close();
        addFileButton_.SetEnabled(true);
        convertNowButton_.SetEnabled(true);
    }
    void SearchingFolders() override { splash->ShowSearching(); }
    void FileUnderWay(const std::string& path, std::size_t number, std::size_t total) override
    {
        splash->ShowFileName(intake::FileNameOf(path));
        splash->ShowCount(number, total);
    }
    void FileAnalysed(const intake::MeasuredFile& file) override
    {
        std::string key;
        core::SelectedFormatKey(comboOutputFormat_, key);
        jobs_.Append(file.path, intake::JobSubItems(file, key), true, file.throughFolder);
        listView1_->ScrollToRow(jobs_.RowCount() - 1);
        // No message box for a single file: the status bar tells why this one cannot be converted.
        if (!file.problem.empty())
            statusBar1_->showMessage(QStringLiteral("%1: %2").arg(QString::fromStdString(intake::FileNameOf(file.path)),
                                                                  ShownText(file.problem)),
                                     ProblemMessageMs);
    }
    void Wait(std::uint32_t ms) override { PauseKeepingWindowResponsive(ms); }

    TFormAnalyzingSplash* splash;
    intake::FileIntake flow;  // last: it reports to everything above
};

intake::FileIntake& TForm1::Intake()
{
    if (!intake_) intake_ = new IntakeWiring(*this, *ui_, state_, settings_->OutputFormatSelector(), jobs_);
    return intake_->flow;
}

void TForm1::AddFileButtonClick() { Intake().AddMediaFiles(); }

void TForm1::ButtonBrowseForFolderClick()
{
    Intake();  // the analysis window is known from here on
    PathLineEdit edit1(ui_->Edit1);
    intake::ChooseOutputFolder(intake_->splash->isVisible(), ConversionRunning(), *fileDialogs_, edit1);
}

}  // namespace app
