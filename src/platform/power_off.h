#pragma once
// The operating system's power-off request. It lives in a library of its own that only the window
// program links, so no test program can ever reach it.

namespace platform {

// Asks the system to power the computer off, without forcing running programs and without asking
// the user for a password. True when the request was accepted.
bool RequestPowerOff();

}  // namespace platform
