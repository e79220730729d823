#include "core/settings_place.h"

namespace core {

SettingsPlace SettingsPlaceToWrite(const SettingsPlaceFacts& facts)
{
    return facts.programFolderWritable ? SettingsPlace::ProgramFolder : SettingsPlace::UserFolder;
}

SettingsPlace SettingsPlaceToRead(const SettingsPlaceFacts& facts)
{
    const SettingsPlace preferred = SettingsPlaceToWrite(facts);
    const bool preferredHasFile =
        preferred == SettingsPlace::ProgramFolder ? facts.programFolderHasFile : facts.userFolderHasFile;
    if (preferredHasFile) return preferred;
    if (facts.programFolderHasFile) return SettingsPlace::ProgramFolder;
    if (facts.userFolderHasFile) return SettingsPlace::UserFolder;
    return SettingsPlace::None;
}

}  // namespace core
