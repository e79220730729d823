// The encoder's few calls to the operating system, one implementation file per system
// (os_posix.cpp, os_windows.cpp); the rest of the encoder speaks only to the FFmpeg libraries.
// Paths are UTF-8 here; the Windows side hands the system UTF-16.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vtrans::os {

// First thing in main: a reader that goes away and a full disk end the run through a failed write
// rather than a signal, and standard output carries the bytes as they are (CR LF stays CR LF).
void PrepareProcess();

// Sets the environment variable unless it has a value already.
void SetEnvironmentDefault(const char* name, const char* value);

// The command line's arguments after the program's name, in UTF-8.
std::vector<std::string> Arguments(int argc, char** argv);

enum class WriteOutcome { Written, ReaderGone, Failed };

// Writes every byte to standard output; safe in a signal handler.
WriteOutcome WriteStandardOutput(const char* data, std::size_t length);

// Removes a file; safe in a signal handler.
void RemoveFile(const char* path);

// What the system says of a path, following links.
struct FileFacts {
    int error = 0;  // the look-up's failure as an AVERROR code; 0 when the path names something
    bool regular = false;
    std::uint64_t bytes = 0, device = 0, inode = 0;
};
FileFacts LookAt(const std::string& path);

// True when both paths name one file.
bool SameFile(const std::string& a, const std::string& b);

// Opens the file for reading and reads at most maxBytes of it: 0, or the failure as an AVERROR code.
int ReadThrough(const std::string& path, std::int64_t maxBytes);

// True when the process may run on every processor of the machine: no affinity mask narrows it.
bool MayRunOnEveryProcessor();

// Ends the process at once with the text on standard output unless disarmed within the seconds.
void ArmExitDeadline(unsigned seconds, const char* text);
void DisarmExitDeadline();

}  // namespace vtrans::os
