#pragma once
// What a program without a window needs of its console.

namespace platform {

enum class ConsoleStream { Output, Error };

// True when the stream goes to a terminal (not to a file or a pipe).
bool IsTerminal(ConsoleStream stream);

// From now on Ctrl-C and a request to terminate no longer end the program; they are noted, for the
// program to stop in its own way.
void CatchStopSignals();

// The number of the signal that asked the program to stop, or 0 while none has.
int StopSignal();

}  // namespace platform
