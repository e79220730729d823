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
void noteDamage(bool tolerant, const char* what);

}  // namespace vtrans
