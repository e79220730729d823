#include "platform/platform.h"
#include "platform/settings_storage.h"

namespace platform {

std::string SettingsFilePath(core::SettingsPlace place, const std::string& appFolder, const std::string& fileName)
{
    switch (place) {
    case core::SettingsPlace::ProgramFolder: return appFolder + fileName;
    case core::SettingsPlace::UserFolder: return UserSettingsFolder() + "/" + fileName;
    case core::SettingsPlace::None: break;
    }
    return {};
}

core::SettingsPlaceFacts SettingsFileFacts(const std::string& appFolder, const std::string& fileName)
{
    const std::string programFile = SettingsFilePath(core::SettingsPlace::ProgramFolder, appFolder, fileName);
    core::SettingsPlaceFacts facts;
    facts.programFolderHasFile = FileExists(programFile);
    facts.userFolderHasFile = FileExists(SettingsFilePath(core::SettingsPlace::UserFolder, appFolder, fileName));
    facts.installedCopy = FileExists(appFolder + core::InstallMarkerName);
    facts.programFolderWritable =
        MayWriteNow(appFolder.empty() ? "." : appFolder) && (!facts.programFolderHasFile || MayWriteNow(programFile));
    return facts;
}

}  // namespace platform
