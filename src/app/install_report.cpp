#include "app/install_report.h"

#include <QCoreApplication>
#include <string>

#include "app/form1.h"
#include "core/settings_file.h"
#include "core/settings_place.h"
#include "platform/platform.h"
#include "platform/settings_storage.h"

namespace app {

namespace {

std::string Text(const char* english) { return QCoreApplication::translate("InstallReport", english).toStdString(); }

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

int ReportInstallation(TForm1& form1, std::ostream& out)
{
    bool complete = true;
    const auto report = [&](const std::string& what, const std::string& path) {
        const bool found = platform::FileExists(path);
        out << what << ": " << path << ' ' << Text(found ? "(found)" : "(missing)") << '\n';
        complete = complete && found;
    };

    const std::string& folder = form1.State().appFolder;
    out << "Reelvane " << REELVANE_VERSION << '\n';
    out << Text("Program folder") << ": " << folder << '\n';
    for (const std::string& name : platform::RequiredFiles()) report(Text("Encoder"), folder + name);
    report(Text("Manual"), form1.HelpFile());
    const core::SettingsPlaceFacts facts = platform::SettingsFileFacts(folder, core::SettingsFileName);
    out << Text("Settings file") << ": " << form1.SettingsFileToWrite() << ' '
        << Text(ReasonText(core::SettingsPlaceReasonFor(facts))) << '\n';
    return complete ? 0 : 1;
}

}  // namespace app
