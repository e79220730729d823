/*
 * Prints one line for each encoder file and for the manual, then the settings path with the reason
 * for its choice, and turns the findings into an exit code. A missing file does not stop the
 * report, so one run lists everything that is absent.
 */
#include "app/install_report.h"

#include <QCoreApplication>
#include <string>

#include "app/help_menu.h"
#include "app/settings_keeper.h"
#include "core/settings_file.h"
#include "core/settings_place.h"
#include "platform/platform.h"
#include "platform/settings_storage.h"

namespace app {

namespace {

std::string Text(const char* english) { return QCoreApplication::translate("InstallReport", english).toStdString(); }

// Gives the bare English text, which the caller passes through Text for translation.
const char* ReasonText(core::SettingsPlaceReason reason)
{
    switch (reason) {
    case core::SettingsPlaceReason::InstalledCopy: return "(the user's folder: an installed copy)";
    case core::SettingsPlaceReason::ProgramFolderWritable: return "(beside the program: its folder can be written)";
    case core::SettingsPlaceReason::ProgramFolderReadOnly:
        return "(the user's folder: the program folder cannot be written)";
    }
    return "";
}

}  // namespace

int ReportInstallation(const std::string& folder, std::ostream& out)
{
    bool complete = true;
    const auto report = [&](const std::string& what, const std::string& path) {
        const bool found = platform::FileExists(path);
        out << what << ": " << path << ' ' << Text(found ? "(found)" : "(missing)") << '\n';
        // Once false it stays false: a file found later cannot make up for one missing earlier.
        complete = complete && found;
    };

    out << "Reelvane " << REELVANE_VERSION << '\n';
    out << Text("Program folder") << ": " << folder << '\n';
    for (const std::string& name : platform::RequiredFiles()) report(Text("Encoder"), folder + name);
    report(Text("Manual"), HelpFileIn(folder));
    const core::SettingsPlaceFacts facts = platform::SettingsFileFacts(folder, core::SettingsFileName);
    // The settings file is named without a check that it exists, and it has no part in the result.
    out << Text("Settings file") << ": " << SettingsKeeper::FileToWriteIn(folder) << ' '
        << Text(ReasonText(core::SettingsPlaceReasonFor(facts))) << '\n';
    return complete ? 0 : 1;
}

}  // namespace app
