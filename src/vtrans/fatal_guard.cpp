#include "fatal_guard.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

namespace vtrans {

namespace {

// Fixed storage: the handler may touch nothing that allocates.
char g_outputPath[4096] = "";

void onFatalSignal(int)
{
    static const char text[] = "error: the conversion stopped on unreadable data\r\n";
    ssize_t ignored = ::write(STDOUT_FILENO, text, sizeof text - 1);
    (void)ignored;
    if (g_outputPath[0]) ::unlink(g_outputPath);
    _exit(1);
}

}  // namespace

void installFatalSignalGuard()
{
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = static_cast<int>(SA_RESETHAND);  // a fault inside the handler ends it for good
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaction(sig, &action, nullptr);
}

void guardOutputFile(const std::string& path)
{
    if (path.size() >= sizeof g_outputPath) {
        g_outputPath[0] = '\0';
        return;
    }
    std::memcpy(g_outputPath, path.c_str(), path.size() + 1);
}

}  // namespace vtrans
