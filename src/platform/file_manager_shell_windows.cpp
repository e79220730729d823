#include <windows.h>

#include <shellapi.h>

#include "platform/file_manager.h"
#include "platform/windows_text.h"

namespace platform {

bool ShowFolder(const std::string& folder)
{
    if (folder.empty()) return false;
    // The shell's "open" of a folder is Explorer showing it; above 32 means it was handed on.
    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", windows::Wide(folder).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace platform
