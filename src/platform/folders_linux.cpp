#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"

namespace platform {

namespace {
std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/tmp";
}
}  // namespace

std::string DefaultOutputFolder() { return HomeFolder() + "/Video Files"; }

}  // namespace platform
