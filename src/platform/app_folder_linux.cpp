/*
 * Takes the folder from the /proc/self/exe link and keeps its trailing slash, so a file name can
 * be appended directly.
 */
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/platform.h"

namespace platform {

std::string AppFolder()
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return "./";
    // readlink writes no terminating zero, so the returned length must bound the text.
    const std::string exe(buffer, static_cast<std::size_t>(length));
    return exe.substr(0, exe.rfind('/') + 1);
}

}  // namespace platform
