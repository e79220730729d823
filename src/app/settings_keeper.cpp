/*
 * Moves settings between a file on disk and the windows' controls. Load finds the file to read,
 * reads it within a size limit and applies its text through SettingsWidgets, a short-lived set of
 * adapters over the widgets; Save builds the same adapters and writes the text made from them.
 * Reading and writing choose their place separately, so Save may write to a different file than
 * Load read. When a load fails, its explanation waits in problem_ until TellProblem shows it,
 * which is why Load takes no prompt.
 */
#include "app/settings_keeper.h"

#include <QCoreApplication>

#include "app/options_window.h"
#include "app/path_text.h"
#include "app/settings_panel.h"
#include "app/translations.h"
#include "core/required_files.h"
#include "core/settings_file.h"
#include "platform/settings_storage.h"

namespace app {

namespace {

// Beside the settings file's name, for a file that is no settings file.
constexpr const char* UnreadableSettingsSuffix = ".unreadable";

QString Translated(const char* text) { return QCoreApplication::translate("Settings", text); }

// The settings' controls over the widgets, for as long as this object lives.
class SettingsWidgets {
public:
    // controls_ points at this object's own members, and its functions capture form4 and panel by
    // reference. A copy would therefore still point into the original, and both windows must
    // outlive the object.
    SettingsWidgets(QLineEdit* edit1, TForm4& form4, SettingsPanel& panel)
        : outputFolder_(edit1), overwrite_(form4.CheckBoxOverWrite()), shutDown_(form4.CheckBoxShutDown()),
          keepFolders_(form4.CheckBoxKeepFolders())
    {
        controls_.outputFolder = &outputFolder_;
        controls_.overwrite = &overwrite_;
        controls_.shutDown = &shutDown_;
        controls_.keepFolders = &keepFolders_;
        controls_.outputFormat = &panel.OutputFormatSelector();
        controls_.letterBox = &panel.SelectorOf(&core::ChoiceSheet::letterBox);
        controls_.dropDownItems = [&form4] { return form4.SpinEdit1()->value(); };
        // The panel is told directly because setValue signals nothing when the box already shows
        // that number, and then no change handler would run.
        controls_.setDropDownItems = [&form4, &panel](int rows) {
            panel.SetDropDownRows(rows);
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
    CheckBoxCheck overwrite_, shutDown_, keepFolders_;
    core::SettingsControls controls_;
};

}  // namespace

SettingsKeeper::SettingsKeeper(std::string appFolder, QLineEdit* edit1, SettingsPanel& panel)
    : appFolder_(std::move(appFolder)), edit1_(edit1), panel_(panel)
{}

void SettingsKeeper::Save(TForm4& form4, core::Prompt& prompt)
{
    SettingsWidgets widgets(edit1_, form4, panel_);
    const std::string path = FileToWrite();
    std::string error;
    if (platform::ReplaceFileContent(path, core::SettingsFileText(widgets.Controls()), error)) return;
    // Both values go into a single arg call, so a "%2" that happens to be part of the path is not
    // taken for a place marker. The messages in Load are filled in the same way.
    prompt.Ask(QCoreApplication::translate("Settings", "The settings could not be saved to %1\n\r(%2).")
                   .arg(ShownPath(path), QString::fromStdString(error))
                   .toStdString(),
               core::InformationCaption, core::PromptButtons::Ok, core::PromptIcon::Warning);
}

std::string SettingsKeeper::FileToWriteIn(const std::string& appFolder)
{
    // The facts are gathered afresh on each call, so the answer can change between calls when the
    // file system does.
    const core::SettingsPlaceFacts facts = platform::SettingsFileFacts(appFolder, core::SettingsFileName);
    return platform::SettingsFilePath(core::SettingsPlaceToWrite(facts), appFolder, core::SettingsFileName);
}

void SettingsKeeper::Load(TForm4& form4)
{
    const core::SettingsPlaceFacts facts = platform::SettingsFileFacts(appFolder_, core::SettingsFileName);
    const std::string path =
        platform::SettingsFilePath(core::SettingsPlaceToRead(facts), appFolder_, core::SettingsFileName);
    if (path.empty()) return;  // first run: every control keeps its start-up state
    const platform::WholeFile file = platform::ReadWholeFile(path, core::MaxSettingsFileBytes);
    // A failed read says nothing about the content, so this returns before SetAside and the file
    // is not renamed.
    if (file.outcome == platform::WholeFile::Outcome::Failed) {
        problem_ = Translated(QT_TRANSLATE_NOOP("Settings",
                                                "The settings file %1 could not be read (%2).\n\rIt was left "
                                                "as it is, and the program starts with its first settings."))
                       .arg(ShownPath(path), QString::fromStdString(file.error));
        return;
    }
    // An oversized file becomes a Refused result without its content being parsed. It then takes
    // the same path as text the reader refuses, with read.problem supplying the reason for the
    // message.
    const core::SettingsRead read = file.outcome == platform::WholeFile::Outcome::TooLarge
        ? core::SettingsRead{core::SettingsLoad::Refused, {}, core::SettingsProblem::TooLarge}
        : core::ReadSettingsFileText(file.content);
    SettingsWidgets widgets(edit1_, form4, panel_);
    // Refused reads are passed in as well, so this one result decides how the load ends: keep the
    // file, remove it, or go on to set it aside.
    switch (core::ApplySettings(read, widgets.Controls())) {
    case core::SettingsLoad::Applied: return;
    case core::SettingsLoad::DeleteFile:
        // A stored format the program does not restore is its own rule and passes quietly.
        platform::RemoveFile(path);
        return;
    case core::SettingsLoad::Refused: break;
    }
    // The file may be the user's own work, or another program's: it goes out of the way of the
    // next save, not away.
    std::string error;
    // An empty name means the file could not be moved, and error then holds the reason; this picks
    // between the two messages below.
    const std::string keptAs = platform::SetAside(path, UnreadableSettingsSuffix, error);
    const QString why = ShownText(core::SettingsProblemText(read.problem));
    problem_ = keptAs.empty()
        ? Translated(QT_TRANSLATE_NOOP("Settings",
                                       "%1 cannot be used as the settings file: %2.\n\rIt could not be set aside (%3) "
                                       "and was left as it is; the program starts with its first settings."))
              .arg(ShownPath(path), why, QString::fromStdString(error))
        : Translated(QT_TRANSLATE_NOOP("Settings",
                                       "%1 cannot be used as the settings file: %2.\n\rIt was set aside as %3, and "
                                       "the program starts with its first settings."))
              .arg(ShownPath(path), why, ShownPath(keptAs));
}

void SettingsKeeper::TellProblem(core::Prompt& prompt)
{
    // The text is still empty when Load found no file, applied it or removed it, so no box appears
    // in those cases.
    if (problem_.isEmpty()) return;
    prompt.Ask(problem_.toStdString(), core::InformationCaption, core::PromptButtons::Ok, core::PromptIcon::Warning);
}

}  // namespace app
