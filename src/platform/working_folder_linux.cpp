/*
 * Lets getcwd allocate a buffer that fits the path; such memory must be released with free, hence
 * the deleter.
 */
#include "platform/working_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace platform {

std::string WorkingFolder()
{
    std::unique_ptr<char, decltype(&std::free)> folder(getcwd(nullptr, 0), &std::free);
    return folder ? std::string(folder.get()) : std::string();
}

}  // namespace platform
