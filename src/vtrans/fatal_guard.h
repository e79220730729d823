// Last line of defence: a library that gives up by abort() or a fault on
// hostile data must still end the run as a plain failure (an error text,
// exit code 1, no partial output), never as a death by signal. The same
// signal sent by another process is no fault: the run says it was
// interrupted, removes its output and ends by that signal.
#pragma once

#include <string>

namespace vtrans {

void InstallFatalSignalGuard();
// The output to delete if the run dies this way; empty to forget it.
void GuardOutputFile(const std::string& path);
// Removes that output; for the guard's handlers, so safe in a signal handler.
void RemoveGuardedOutput();

}  // namespace vtrans
