#include "platform/console.h"

#include <windows.h>

#include <atomic>
#include <csignal>

namespace platform {

namespace {

std::atomic<int> stopSignal{0};

// The console's events in the numbers of the signals they stand for on Linux: Ctrl-C and
// Ctrl-Break interrupt, closing the console or ending the session asks the program to terminate.
BOOL WINAPI NoteStop(DWORD event)
{
    stopSignal.store(event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? SIGINT : SIGTERM);
    return TRUE;
}

}  // namespace

bool IsTerminal(ConsoleStream stream)
{
    const HANDLE handle = GetStdHandle(stream == ConsoleStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

void CatchStopSignals() { SetConsoleCtrlHandler(NoteStop, TRUE); }

int StopSignal() { return stopSignal.load(); }

}  // namespace platform
