#pragma once
// Where the settings file is read from and written to. It belongs beside the program; an installed
// program cannot write its own folder, so its settings live in the user's configuration folder.

namespace core {

enum class SettingsPlace { None, ProgramFolder, UserFolder };

struct SettingsPlaceFacts {
    bool programFolderWritable = false;   // the folder, and the file there if it exists
    bool programFolderHasFile = false;
    bool userFolderHasFile = false;
};

// Settings are written beside the program whenever that folder can be written.
SettingsPlace SettingsPlaceToWrite(const SettingsPlaceFacts& facts);

// The program folder's file wins when the program can write there; otherwise the user's own file
// wins, since that is where this program saved last. Either serves when it is the only one.
SettingsPlace SettingsPlaceToRead(const SettingsPlaceFacts& facts);

}  // namespace core
