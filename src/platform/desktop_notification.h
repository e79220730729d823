#pragma once
// A message in the desktop's notification area. It lives in a library of its own that only the
// window program links, so no test program can show one.

#include <string>

namespace platform {

// Hands the message to the desktop's notification service without waiting for it. True when it
// could be sent.
bool ShowDesktopNotification(const std::string& title, const std::string& text);

}  // namespace platform
