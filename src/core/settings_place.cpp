/*
 * Decides between the program's folder and the user's folder from four facts the caller has
 * gathered, without looking at the disk itself. The reason determines the place to write, and
 * reading starts from that place so that the last saved file is found first.
 */
#include "core/settings_place.h"

namespace core {

const char* const InstallMarkerName = REELVANE_INSTALL_MARKER;

SettingsPlaceReason SettingsPlaceReasonFor(const SettingsPlaceFacts& facts)
{
    if (facts.installedCopy) return SettingsPlaceReason::InstalledCopy;
    return facts.programFolderWritable ? SettingsPlaceReason::ProgramFolderWritable
                                       : SettingsPlaceReason::ProgramFolderReadOnly;
}

SettingsPlace SettingsPlaceToWrite(const SettingsPlaceFacts& facts)
{
    return SettingsPlaceReasonFor(facts) == SettingsPlaceReason::ProgramFolderWritable ? SettingsPlace::ProgramFolder
                                                                                       : SettingsPlace::UserFolder;
}

SettingsPlace SettingsPlaceToRead(const SettingsPlaceFacts& facts)
{
    if (facts.installedCopy) return facts.userFolderHasFile ? SettingsPlace::UserFolder : SettingsPlace::None;
    const SettingsPlace preferred = SettingsPlaceToWrite(facts);
    const bool preferredHasFile =
        preferred == SettingsPlace::ProgramFolder ? facts.programFolderHasFile : facts.userFolderHasFile;
    // With a read-only program folder and a file in both places, the user's file is taken; if only
    // the program folder has one, the next line still finds it.
    if (preferredHasFile) return preferred;
    if (facts.programFolderHasFile) return SettingsPlace::ProgramFolder;
    if (facts.userFolderHasFile) return SettingsPlace::UserFolder;
    return SettingsPlace::None;
}

}  // namespace core
