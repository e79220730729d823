#pragma once
// What the scripted encoder needs of its system, one implementation file per OS.

#include <cstddef>

namespace scripted {

int ProcessId();

// Standard output as bytes: no line-end translation of what a script prints.
void UseBinaryOutput();

// Writes some of the bytes to standard output; the count written, or 0 and less on failure.
long WriteSome(const char* bytes, std::size_t size);

// Closes standard output and error, so the reader sees their end while this program goes on.
void CloseOutput();

// Waits until ended from outside.
[[noreturn]] void Stall();

// Ends as another program's ending would: by signal N on POSIX; on Windows, which has no signals,
// as another program's TerminateProcess would, with N as the exit status.
[[noreturn]] void EndFromOutside(int number);

}  // namespace scripted
