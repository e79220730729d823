#include <windows.h>

#include <csignal>
#include <cstdlib>

#include "fatal_guard.h"
#include "os.h"

namespace vtrans {

namespace {

[[noreturn]] void EndAsUnreadable()
{
    static const char text[] = "error: the conversion stopped on unreadable data\r\n";
    os::WriteStandardOutput(text, sizeof text - 1);
    RemoveGuardedOutput();
    _exit(1);
}

// A fault (access violation, division by zero, a bad instruction) reaches the filter once no
// handler of a library took it.
LONG WINAPI OnFault(EXCEPTION_POINTERS*) { EndAsUnreadable(); }

// abort() and a library's failed assertion.
void OnAbort(int) { EndAsUnreadable(); }

}  // namespace

void InstallFatalSignalGuard()
{
    // Windows has no signals from other processes to tell apart: whatever ends the process from
    // outside ends it without a word, as TerminateProcess does.
    std::signal(SIGABRT, OnAbort);
    SetUnhandledExceptionFilter(OnFault);
}

}  // namespace vtrans
