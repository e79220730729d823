/*
 * Splits and completes paths by their text, asks whether a folder can be written to, and builds
 * the default output folder from the user's home.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"

namespace platform {

namespace {
std::string HomeFolder()
{
    // An unset or empty HOME falls through to the user database, then to "/tmp".
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/tmp";
}
}  // namespace

// Making a file in a folder takes search permission as well as write permission.
bool FolderWritable(const std::string& path) { return !path.empty() && access(path.c_str(), W_OK | X_OK) == 0; }

std::string AbsolutePath(const std::string& path)
{
    if (path.empty() || path[0] == '/') return path;
    char here[4096];
    if (!getcwd(here, sizeof here)) return path;
    const std::string folder = here;
    // The root already ends in "/", so a second one is avoided.
    return folder == "/" ? "/" + path : folder + "/" + path;
}

const char* PathSeparators() { return "/"; }

std::size_t RootLength(const std::string& path) { return !path.empty() && path[0] == '/' ? 1 : 0; }

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    // "/a" gives "/", since cutting at 0 would leave nothing.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string DefaultOutputFolder() { return HomeFolder() + "/Video Files"; }

}  // namespace platform
