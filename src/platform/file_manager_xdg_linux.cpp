#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/file_manager.h"

extern char** environ;

namespace platform {

bool ShowFolder(const std::string& folder)
{
    if (folder.empty()) return false;
    // No shell between: any name is one argument. A name that could pass for an option does not.
    std::string argument = folder.front() == '-' ? "./" + folder : folder;
    char* const arguments[] = {const_cast<char*>("xdg-open"), argument.data(), nullptr};
    // A session of its own, so that a signal to this program's group does not reach the opener.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t opener = 0;
    const int failed = posix_spawnp(&opener, "xdg-open", nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) return false;
    // The opener hands the folder on and ends; it is collected aside, so that the window never
    // waits for a file manager and no finished opener is left behind.
    std::thread([opener] {
        int status = 0;
        while (waitpid(opener, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return true;
}

}  // namespace platform
