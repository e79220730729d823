/*
 * Answers whether files and folders exist, and creates folders, through the Windows wide-character
 * calls. Paths are widened right before each call.
 */
#include <windows.h>

#include "platform/platform.h"
#include "platform/windows_text.h"

namespace platform {

namespace {
DWORD AttributesOf(const std::string& path) { return GetFileAttributesW(windows::Wide(path).c_str()); }
}  // namespace

bool FileExists(const std::string& path)
{
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FolderExists(const std::string& path)
{
    const DWORD attributes = AttributesOf(path);
    // The invalid value has all bits set, the folder bit included, so without the first test a
    // missing path would pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CreateFolder(const std::string& path)
{
    // Success means the folder is new; one that already exists gives false, unlike in MakeFolder.
    return !path.empty() && CreateDirectoryW(windows::Wide(path).c_str(), nullptr) != 0;
}

std::string MakeFolder(const std::string& path)
{
    if (CreateDirectoryW(windows::Wide(path).c_str(), nullptr) != 0) return {};
    // Read before FolderExists runs, whose own system call can replace the last error.
    const DWORD error = GetLastError();
    // The same error comes for a file and a folder of that name, so only a folder counts as
    // success.
    if (error == ERROR_ALREADY_EXISTS) return FolderExists(path) ? std::string() : std::string(FileInTheWayText);
    return windows::SystemWords(error);
}

const std::vector<std::string>& RequiredFiles()
{
    // The encoder and the two FFmpeg libraries it cannot start without lie beside the program.
    static const std::vector<std::string> names = {"vtrans.exe", "avcodec.dll", "avformat.dll"};
    return names;
}

}  // namespace platform
