#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/platform.h"

extern char** environ;

namespace platform {

void RunRegScript(const std::string& appFolder)
{
    const std::string script = appFolder + "reg.sh";
    if (!FileExists(script)) return;

    char shell[] = "/bin/sh";
    char arg0[] = "sh";
    std::string scriptArg = script;
    char* argv[] = {arg0, scriptArg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, shell, nullptr, nullptr, argv, environ) != 0) return;

    // Nobody waits for the script; this thread only collects its exit so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

}  // namespace platform
