#pragma once
// What the tests need of the system beyond the standard library, one implementation file per OS:
// another program's view of a process, and what this system's files can be made to do.

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace fakes {

// False once the process has ended (on POSIX: and its exit was collected, as no zombie is left).
bool ProcessRunning(int pid);

// Ends the process at once, as the out-of-memory killer or a task manager would: by SIGKILL, or
// on Windows by TerminateProcess with SIGKILL's number, 9, as the status.
void EndFromOutside(int pid);

// Ids of running processes whose program file is path.
std::vector<int> ProcessesOf(const std::string& path);

// False where an ending from outside leaves only an exit status (Windows has no signals).
bool SignalsEndProcesses();

// True when taking every permission from a file or folder keeps this user out of it: not for root,
// and not on Windows, where permissions set only the read-only attribute.
bool PermissionsLockThisUserOut();

// Makes a named pipe at path; false where the file system has none (Windows).
bool MakeFifo(const std::string& path);

// Makes a file at path that no one can read, not even the superuser, for as long as the returned
// keeper lives: a socket, which open() refuses; on Windows a file that this program holds open
// without sharing. Returns nullptr when it cannot.
std::shared_ptr<void> MakeUnreadableFile(const std::string& path);

// The system's words, as the program passes them on, for why such a file cannot be read.
std::string UnreadableFileReason();

// Where the system loads the library of that name from for a program of this folder (Windows: the
// DLL search order); empty for a name it finds no library under, and on POSIX, where the encoder
// loads none from its own folder.
std::string LibraryOnSearchPath(const std::string& name);

// False where file names cannot hold a double quote (Windows).
bool NamesMayHoldQuotes();

// The UTF-8 path as the standard library's path: on Windows the library would read a narrow name
// in the C runtime's code page.
inline std::filesystem::path PathOf(const std::string& utf8) { return std::u8string(utf8.begin(), utf8.end()); }

// Makes a symbolic link; false where this system or user makes none (Wine; Windows without the
// privilege).
inline bool MakeSymlink(const std::filesystem::path& target, const std::filesystem::path& link)
{
    std::error_code failed;
    std::filesystem::create_symlink(target, link, failed);
    return !failed;
}

}  // namespace fakes
