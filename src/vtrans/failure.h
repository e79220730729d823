// How a stage gives up: a Failure carries the text printed after "error: ";
// Stopped means another stage already failed (or the run was interrupted)
// and this one only has to leave.
#pragma once

#include <string>

namespace vtrans {

struct Failure {
    std::string text;
};

struct Stopped {};

// The direct mode treats damage as a failure, so that the retry in the
// tolerant mode means something; the tolerant mode converts what it can.
void NoteDamage(bool tolerant, const char* what);

// A file the system would not let us read or write, and why. The window
// program reads the cause back from the system's name for it at the end
// of the line ("cannot write the output: no space left on the device
// [ENOSPC]"), so a full disk is never taken for a damaged input. `code` is
// an FFmpeg error code; one that is no system error keeps FFmpeg's words
// and no name.
std::string WriteFailureText(int code);
std::string ReadFailureText(int code);
// The same for an input that would not open: the text the window has
// always read as a failed input mode, with the cause behind it.
std::string OpenFailureText(int code);

}  // namespace vtrans
