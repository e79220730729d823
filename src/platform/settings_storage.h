#pragma once
// The settings file on disk: the two folders it may live in, reading it, replacing it whole, and
// removing or setting aside a broken one.

#include <cstddef>
#include <memory>
#include <string>

#include "core/settings_place.h"
#include "platform/native_handle.h"

namespace platform {

// The user's configuration folder for this program: $XDG_CONFIG_HOME/Reelvane, else
// ~/.config/Reelvane (no trailing separator).
std::string UserSettingsFolder();

// The user's data folder for this program: $XDG_DATA_HOME/Reelvane, else ~/.local/share/Reelvane
// (no trailing separator).
std::string UserDataFolder();

// The full path of the file of that name in each place; empty for SettingsPlace::None.
std::string SettingsFilePath(core::SettingsPlace place, const std::string& appFolder, const std::string& fileName);

// True when this user may now make files in the folder, or replace the file, at that path.
bool MayWriteNow(const std::string& path);

// What the choice of place depends on, as the file system says now.
core::SettingsPlaceFacts SettingsFileFacts(const std::string& appFolder, const std::string& fileName);

// A file read whole, or why not.
struct WholeFile {
    enum class Outcome { Read, TooLarge, Failed };
    Outcome outcome = Outcome::Failed;
    std::string content;  // Read: every byte of it
    std::string error;  // Failed: why, in the system's words
};

// Reads a file whole when it holds at most maxBytes. A regular file's size is looked at before a
// byte of it is read, so a huge one costs nothing; a pipe or a device is read up to one byte beyond.
WholeFile ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Moves a file out of the way under its name with the suffix, or with the suffix and a number when
// that name is taken; no file is replaced. The new path, or empty with error saying why.
std::string SetAside(const std::string& path, const std::string& suffix, std::string& error);

// Replaces the file with the content, making missing folders. The content goes to a temporary file
// beside it, which is then renamed over the old file, so the old file stays whole when anything
// fails. On failure, error says why.
bool ReplaceFileContent(const std::string& path, const std::string& content, std::string& error);

// Removes a file; false when it could not be removed.
bool RemoveFile(const std::string& path);

// A file beside the settings that one running copy of the program holds for itself, for as long as
// the hold lives: an advisory lock that the other copies respect and that the system lets go when
// the process ends, however it ends.
class ExclusiveHold {
public:
    enum class Outcome { Held, HeldElsewhere, Failed };
    struct Attempt {
        std::unique_ptr<ExclusiveHold> hold;  // set when Held
        Outcome outcome = Outcome::Failed;
        std::string error;  // Failed: why
    };
    // Creates the file and its folders when missing; never waits for another holder.
    static Attempt Take(const std::string& path);

    ~ExclusiveHold();
    ExclusiveHold(const ExclusiveHold&) = delete;
    ExclusiveHold& operator=(const ExclusiveHold&) = delete;

private:
    explicit ExclusiveHold(NativeHandle fd) : fd_(fd) {}
    NativeHandle fd_;
};

}  // namespace platform
