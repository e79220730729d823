/*
 * Gives the scripted encoder its process id, raw output and ways to end through plain POSIX calls.
 */
#include <signal.h>
#include <unistd.h>

#include "scripted_encoder_os.h"

namespace scripted {

int ProcessId() { return static_cast<int>(getpid()); }

void UseBinaryOutput() {}

long WriteSome(const char* bytes, std::size_t size) { return static_cast<long>(write(STDOUT_FILENO, bytes, size)); }

void CloseOutput()
{
    close(STDOUT_FILENO);
    close(STDERR_FILENO);
}

void Stall()
{
    for (;;) pause();
}

void EndFromOutside(int number)
{
    // An ignored signal stays ignored across exec, so without this reset the kill could do
    // nothing.
    signal(number, SIG_DFL);
    kill(getpid(), number);
    Stall();
}

}  // namespace scripted
