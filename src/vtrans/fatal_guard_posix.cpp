#include "fatal_guard.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

#include "os.h"

namespace vtrans {

namespace {

void WriteText(const char* text, std::size_t length) { os::WriteStandardOutput(text, length); }

// Another process sent the signal (kill -SEGV): no fault of the data, and the run ends as that
// signal asks, as an interrupted run does. The text is put together here, where nothing may
// allocate.
void EndAsSentFromOutside(int signal)
{
    char text[64] = "error: the conversion was interrupted by signal ";
    std::size_t length = std::strlen(text);
    char digits[12];
    std::size_t count = 0;
    for (unsigned rest = static_cast<unsigned>(signal); count == 0 || rest > 0; rest /= 10)
        digits[count++] = static_cast<char>('0' + rest % 10);
    while (count > 0) text[length++] = digits[--count];
    text[length++] = '\r';
    text[length++] = '\n';
    WriteText(text, length);
    RemoveGuardedOutput();
    // The handler has been reset: the signal, once this handler returns, ends the process.
    ::kill(::getpid(), signal);
}

void OnFatalSignal(int signal, siginfo_t* info, void*)
{
    if (info && info->si_code <= 0 && info->si_pid != ::getpid()) return EndAsSentFromOutside(signal);
    static const char text[] = "error: the conversion stopped on unreadable data\r\n";
    WriteText(text, sizeof text - 1);
    RemoveGuardedOutput();
    _exit(1);
}

}  // namespace

void InstallFatalSignalGuard()
{
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = static_cast<int>(SA_RESETHAND | SA_SIGINFO);  // a fault inside the handler ends it for good
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaction(sig, &action, nullptr);
}

}  // namespace vtrans
