// One run: open the input, describe it, convert it into the output.
#pragma once

#include "settings.h"

namespace vtrans {

// Returns the process exit code: 0 on success, non-zero on failure.
int RunTranscode(const Settings& settings);

}  // namespace vtrans
