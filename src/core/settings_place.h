#pragma once
// Where the settings file is read from and written to. A copy of the program in a folder of its own
// keeps it beside itself when it can; an installed copy keeps it in the user's configuration folder,
// since nothing under a system prefix may change after installation and removal must leave no file.

namespace core {

// The file the install step puts beside the program: it tells an installed copy from one run where
// it was built or unpacked, whatever the path and whoever runs it (root can write /usr too).
extern const char* const InstallMarkerName;

enum class SettingsPlace { None, ProgramFolder, UserFolder };

// Why the settings go where they go; --check-install says it.
enum class SettingsPlaceReason { InstalledCopy, ProgramFolderWritable, ProgramFolderReadOnly };

struct SettingsPlaceFacts {
    bool programFolderWritable = false;  // the folder, and the file there if it exists
    bool programFolderHasFile = false;
    bool userFolderHasFile = false;
    bool installedCopy = false;  // the install marker lies beside the program
};

SettingsPlaceReason SettingsPlaceReasonFor(const SettingsPlaceFacts& facts);

// An installed copy writes to the user's folder; any other copy beside itself whenever that folder
// can be written.
SettingsPlace SettingsPlaceToWrite(const SettingsPlaceFacts& facts);

// An installed copy reads only the user's file. Any other copy: the program folder's file wins when
// the program can write there; otherwise the user's own file wins, since that is where this program
// saved last. Either serves when it is the only one.
SettingsPlace SettingsPlaceToRead(const SettingsPlaceFacts& facts);

}  // namespace core
