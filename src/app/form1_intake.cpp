// The main window's part in adding files and choosing the output folder. The rules live in the
// intake; this file only hands it the window's controls.
#include <QObject>

#include "app/analyzing_splash.h"
#include "app/form1.h"
#include "app/qt_controls.h"
#include "app/responsive_pause.h"
#include "app/ui_form1.h"
#include "intake/file_intake.h"
#include "intake/output_folder.h"

namespace app {

namespace {

// The window's dialogs as they are at each request, so a test may swap them at any time.
class CurrentFileDialogs : public core::FileDialogs {
public:
    explicit CurrentFileDialogs(TForm1& form) : form_(form) {}
    std::vector<std::string> OpenFiles(const std::string& filter) override
    {
        return form_.FileDialogs().OpenFiles(filter);
    }
    std::optional<std::string> BrowseForFolder(const std::string& headline) override
    {
        return form_.FileDialogs().BrowseForFolder(headline);
    }

private:
    TForm1& form_;
};

TFormAnalyzingSplash* SplashOf(TForm1& form)
{
    if (auto* splash = form.findChild<TFormAnalyzingSplash*>(QString(), Qt::FindDirectChildrenOnly)) return splash;
    return new TFormAnalyzingSplash(&form);
}

}  // namespace

class IntakeWiring : public QObject {
public:
    IntakeWiring(TForm1& form, Ui::TForm1& ui, core::RunState& state, const core::Selector& comboOutputFormat,
                 core::JobRows& rows, intake::IntakeHooks hooks)
        : QObject(&form),
          dialogs(form),
          splash(SplashOf(form)),
          addFileButton(ui.AddFileButton),
          convertNowButton(ui.ConvertNowButton),
          flow(state, {&rows, &comboOutputFormat, &dialogs, splash, &addFileButton, &convertNowButton},
               std::move(hooks), videoInfo)
    {
        splash->SetHandlers([this] { flow.Button2Click(); }, [this] { return flow.SplashCanClose(); });
    }

    CurrentFileDialogs dialogs;
    TFormAnalyzingSplash* splash;
    WidgetSwitch addFileButton, convertNowButton;
    intake::MediaInfoVideoInfo videoInfo;
    intake::FileIntake flow;
};

intake::FileIntake& TForm1::Intake()
{
    if (!intake_) {
        intake::IntakeHooks hooks;
        hooks.checkRequiredFiles = [this] { return CheckRequiredFiles(); };
        hooks.lockControls = [this] { LockControls(); };
        hooks.unlockControls = [this] { UnlockControls(); };
        hooks.pauseMilliseconds = PauseKeepingWindowResponsive;
        intake_ = new IntakeWiring(*this, *ui_, state_, comboOutputFormat_, jobRows_, std::move(hooks));
    }
    return intake_->flow;
}

void TForm1::AddFileButtonClick() { Intake().AddMediaFiles(); }

void TForm1::ButtonBrowseForFolderClick()
{
    Intake();   // the analysis window is known from here on
    LineEditField edit1(ui_->Edit1);
    intake::ChooseOutputFolder(intake_->splash->isVisible(), state_.ConversionRunning, *fileDialogs_, edit1);
}

}  // namespace app
