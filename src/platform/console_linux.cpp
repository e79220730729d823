/*
 * The signal handler does nothing but store a number, which the program then polls through
 * StopSignal.
 */
#include "platform/console.h"

#include <signal.h>
#include <unistd.h>

namespace platform {

namespace {

// A volatile sig_atomic_t can be written in a handler while normal code reads it.
volatile sig_atomic_t stopSignal = 0;

void NoteStop(int signal) { stopSignal = signal; }

}  // namespace

bool IsTerminal(ConsoleStream stream)
{
    return isatty(stream == ConsoleStream::Output ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

void CatchStopSignals()
{
    struct sigaction action {};
    action.sa_handler = NoteStop;
    sigemptyset(&action.sa_mask);
    // Lets system calls that support it resume after the signal instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() { return stopSignal; }

}  // namespace platform
