#include "fatal_guard.h"

#include <cstring>

#include "os.h"

namespace vtrans {

namespace {
// Fixed storage: the handler may touch nothing that allocates.
char g_outputPath[4096] = "";
}  // namespace

void GuardOutputFile(const std::string& path)
{
    if (path.size() >= sizeof g_outputPath) {
        g_outputPath[0] = '\0';
        return;
    }
    std::memcpy(g_outputPath, path.c_str(), path.size() + 1);
}

void RemoveGuardedOutput()
{
    if (g_outputPath[0]) os::RemoveFile(g_outputPath);
}

}  // namespace vtrans
