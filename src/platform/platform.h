#pragma once
// The program's window onto the operating system. Every OS call of the window program lives behind
// these functions; each OS has its own implementation files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The folder of the running program file, ending in the path separator.
std::string AppFolder();

// Where converted files go until the user picks another folder (no trailing separator).
std::string DefaultOutputFolder();

// True when the path names an existing file (not a folder).
bool FileExists(const std::string& path);

// True when the path names an existing folder.
bool FolderExists(const std::string& path);

// Makes one folder whose parent exists; false when it cannot be made (nothing is left behind).
bool CreateFolder(const std::string& path);

inline constexpr const char* FileInTheWayText = "a file of that name is in the way";

// Makes one folder whose parent exists, unless a folder of that name is there. Empty when the
// folder is there afterwards; otherwise why not, in the system's words in lower case
// ("permission denied"), or that a file of that name is in the way.
std::string MakeFolder(const std::string& path);

// True when files can be made in the folder by this user.
bool FolderWritable(const std::string& path);

// The path as seen from the program's working folder, made absolute; an absolute path stays as it is
// (on Windows both get "/" between their parts, as the program writes paths inside).
std::string AbsolutePath(const std::string& path);

// How many leading characters of the path name the root it starts from: "/" on Linux; a drive
// ("C:/", "C:\") or a share ("//server/share/") on Windows; 0 for a relative path.
std::size_t RootLength(const std::string& path);

// The characters that separate a path's parts: "/" on Linux, "/" and "\" on Windows. Inside, the
// program writes "/" on both.
const char* PathSeparators();

// The folder part of a path, without a trailing separator ("" when the path has no folder part).
std::string FolderOf(const std::string& path);

// The names of the files that must lie in the program folder before any encoder work.
const std::vector<std::string>& RequiredFiles();

// Starts the program folder's registration script, if there is one, without waiting for it.
// A missing or failing script goes unnoticed.
void RunRegScript(const std::string& appFolder);

// Milliseconds from a fixed point; never goes backwards.
std::uint64_t TickMilliseconds();

// The processors this program may use: its affinity mask, cut by a CPU quota of its control group
// (a job object's CPU rate on Windows); at least 1.
int ProcessorCount();

}  // namespace platform
