#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/windows_text.h"

namespace platform {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The program's own spelling of a path: "/" between the parts, as the rest of the program splits
// paths at "/" alone (a name from the command line or a drop often comes with "\").
std::string WithSlashes(std::string path)
{
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

std::string FullPathOf(const std::string& path)
{
    const std::wstring wide = windows::Wide(path);
    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return path;
    return windows::Narrow(full.substr(0, length));
}

}  // namespace

const char* PathSeparators() { return "/\\"; }

std::size_t RootLength(const std::string& path)
{
    if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) return 3;
    if (path.size() < 2 || !IsSeparator(path[0]) || !IsSeparator(path[1])) return 0;
    // A share: the server's name and the share's, each with the separator after it.
    std::size_t at = path.find_first_of("/\\", 2);
    if (at != std::string::npos) at = path.find_first_of("/\\", at + 1);
    return at == std::string::npos ? path.size() : at + 1;
}

bool FolderWritable(const std::string& path) { return !path.empty() && windows::CanMakeFileIn(path); }

std::string AbsolutePath(const std::string& path)
{
    if (path.empty()) return path;
    return WithSlashes(RootLength(path) > 0 ? path : FullPathOf(path));
}

std::string FolderOf(const std::string& path)
{
    const auto separator = path.find_last_of("/\\");
    if (separator == std::string::npos) return {};
    // The root of a drive keeps its separator, as "/" does on Linux.
    if (separator == 2 && path[1] == ':') return path.substr(0, 3);
    return separator == 0 ? path.substr(0, 1) : path.substr(0, separator);
}

std::string DefaultOutputFolder()
{
    const char* drive = std::getenv("SystemDrive");
    // As Windows users write it, "C:\Video Files"; the system takes either separator.
    return std::string(drive && *drive ? drive : "C:") + "\\Video Files";
}

}  // namespace platform
