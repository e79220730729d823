// SIGINT and SIGTERM do not end the process on the spot: they are noted, the
// run stops its stages, removes what it wrote and ends the way the signal
// would have.
#pragma once

namespace vtrans {

void InstallInterruptHandlers();
// The signal that asked the run to end, or 0.
int PendingInterrupt();
// Ends the process by the signal noted, now that the run has cleaned up.
[[noreturn]] void EndByInterrupt(int signal);

}  // namespace vtrans
