/*
 * Answers whether files and folders exist, and creates folders, through stat and mkdir.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/platform.h"

namespace platform {

bool FileExists(const std::string& path)
{
    struct stat info {};
    // stat follows links, so a link to a file counts as a file and a dangling link as nothing.
    return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool FolderExists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateFolder(const std::string& path) { return !path.empty() && mkdir(path.c_str(), 0777) == 0; }

std::string MakeFolder(const std::string& path)
{
    if (mkdir(path.c_str(), 0777) == 0) return {};
    // Kept at once, because the stat inside FolderExists may overwrite errno.
    const int error = errno;
    // EEXIST says only that the name is in use; a folder there is success.
    if (error == EEXIST) return FolderExists(path) ? std::string() : std::string(FileInTheWayText);
    char buffer[256];
    // The returned pointer is used, as this form of strerror_r may leave the buffer untouched.
    std::string words = strerror_r(error, buffer, sizeof buffer);
    if (!words.empty() && words[0] >= 'A' && words[0] <= 'Z') words[0] = static_cast<char>(words[0] - 'A' + 'a');
    return words;
}

const std::vector<std::string>& RequiredFiles()
{
    // The FFmpeg libraries come with the system's packages, so only the encoder itself is checked.
    static const std::vector<std::string> names = {"vtrans"};
    return names;
}

}  // namespace platform
