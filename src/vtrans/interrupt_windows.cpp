#include <windows.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

#include "interrupt.h"

namespace vtrans {

namespace {

std::atomic<int> g_signal{0};

// The console's events under the numbers of the signals they stand for: Ctrl-C and Ctrl-Break
// interrupt, closing the console or ending the session terminates.
BOOL WINAPI OnConsoleEvent(DWORD event)
{
    g_signal.store(event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? SIGINT : SIGTERM);
    return TRUE;
}

}  // namespace

void InstallInterruptHandlers() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

int PendingInterrupt() { return g_signal.load(); }

void EndByInterrupt(int signal)
{
    // No signal can end a Windows process: the status says which one asked.
    std::_Exit(128 + signal);
}

}  // namespace vtrans
