#include <sys/stat.h>

#include "platform/platform.h"

namespace platform {

bool FileExists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool FolderExists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateFolder(const std::string& path) { return !path.empty() && mkdir(path.c_str(), 0777) == 0; }

const std::vector<std::string>& RequiredFiles()
{
    // The FFmpeg libraries come with the system's packages, so only the encoder itself is checked.
    static const std::vector<std::string> names = {"vtrans"};
    return names;
}

}  // namespace platform
