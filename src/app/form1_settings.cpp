// The settings file between the disk and the main window's and the options window's controls.
#include "app/form1.h"

#include <QCoreApplication>

#include "app/options_window.h"
#include "app/path_text.h"
#include "app/ui_form1.h"
#include "core/required_files.h"
#include "core/settings_file.h"
#include "platform/settings_storage.h"

namespace app {

namespace {

constexpr int DamagedSettingsMessageMs = 15000;

// The settings' controls over the widgets, for as long as this object lives.
class SettingsWidgets {
public:
    SettingsWidgets(QLineEdit* edit1, TForm4& form4, core::Selector& outputFormat, core::Selector& letterBox,
                    core::RunState& state)
        : outputFolder_(edit1), overwrite_(form4.CheckBoxOverWrite()), shutDown_(form4.CheckBoxShutDown())
    {
        controls_.outputFolder = &outputFolder_;
        controls_.overwrite = &overwrite_;
        controls_.shutDown = &shutDown_;
        controls_.outputFormat = &outputFormat;
        controls_.letterBox = &letterBox;
        controls_.dropDownItems = [&form4] { return form4.SpinEdit1()->value(); };
        controls_.setDropDownItems = [&form4, &state](int rows) {
            state.DropDownItemCount = rows;
            form4.SpinEdit1()->setValue(rows);  // kept within its range; a change runs SpinEdit1Change
        };
        controls_.jobsAtATime = [&form4] { return form4.JobsAtATime(); };
        controls_.setJobsAtATime = [&form4](int jobs) {
            form4.SpinJobsAtATime()->setValue(jobs);
        };  // kept within its range
    }
    core::SettingsControls& Controls() { return controls_; }

private:
    PathLineEdit outputFolder_;
    CheckBoxCheck overwrite_, shutDown_;
    core::SettingsControls controls_;
};

}  // namespace

void TForm1::SaveSettings()
{
    if (!form4_) return;  // half of the settings live in the options window
    SettingsWidgets widgets(ui_->Edit1, *form4_, comboOutputFormat_, comboLetterBox_, state_);
    const std::string path = SettingsFileToWrite();
    std::string error;
    if (platform::ReplaceFileContent(path, core::SettingsFileText(widgets.Controls()), error)) return;
    prompt_->Ask(QCoreApplication::translate("Settings", "The settings could not be saved to %1\n\r(%2).")
                     .arg(ShownPath(path), QString::fromStdString(error))
                     .toStdString(),
                 core::InformationCaption, core::PromptButtons::Ok, core::PromptIcon::Warning);
}

std::string TForm1::SettingsFileToWrite() const
{
    const core::SettingsPlaceFacts facts = platform::SettingsFileFacts(state_.AppFolder, core::SettingsFileName);
    return platform::SettingsFilePath(core::SettingsPlaceToWrite(facts), state_.AppFolder, core::SettingsFileName);
}

void TForm1::LoadSettings()
{
    if (!form4_) return;
    const core::SettingsPlaceFacts facts = platform::SettingsFileFacts(state_.AppFolder, core::SettingsFileName);
    const std::string path =
        platform::SettingsFilePath(core::SettingsPlaceToRead(facts), state_.AppFolder, core::SettingsFileName);
    if (path.empty()) return;  // first run: every control keeps its start-up state
    SettingsWidgets widgets(ui_->Edit1, *form4_, comboOutputFormat_, comboLetterBox_, state_);
    std::string text;
    // One byte beyond the largest settings file tells a file that is too large from one that fits.
    const bool fileRead = platform::ReadFileStart(path, core::MaxSettingsFileBytes + 1, text);
    const core::SettingsRead read = fileRead ? core::ReadSettingsFileText(text) : core::SettingsRead{};
    const bool damaged = !read.settings;
    if (core::ApplySettings(read, widgets.Controls()) == core::SettingsLoad::DeleteFile || damaged)
        platform::RemoveFile(path);
    // A file that gave nothing is said once, without a box in the way of the program's start; a
    // stored format the program does not restore is its own rule and passes quietly.
    if (damaged)
        ui_->StatusBar1->showMessage(
            QCoreApplication::translate("Settings",
                                        "The settings file could not be read; the program starts with "
                                        "its first settings."),
            DamagedSettingsMessageMs);
}

}  // namespace app
