#pragma once
// Where relative paths start from.

#include <string>

namespace platform {

// The process's current folder, without a trailing separator; empty when it cannot be found.
std::string WorkingFolder();

}  // namespace platform
