#pragma once
// Showing a folder in the desktop's file manager. It lives in a library of its own that only the
// window program links, so no test program can ever open a file manager.

#include <string>

namespace platform {

// Asks the desktop to show the folder in its file manager, and returns at once. True when the
// request was handed on; whether the folder exists is the file manager's to say.
bool ShowFolder(const std::string& folder);

}  // namespace platform
