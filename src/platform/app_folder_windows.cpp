#include <windows.h>

#include <string>

#include "platform/platform.h"
#include "platform/windows_text.h"

namespace platform {

std::string AppFolder()
{
    // Long enough for the longest path the system hands out; the program keeps "/" inside.
    std::wstring buffer(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0 || length >= buffer.size()) return "./";
    std::string exe = windows::Narrow(buffer.substr(0, length));
    for (char& c : exe)
        if (c == '\\') c = '/';
    return exe.substr(0, exe.rfind('/') + 1);
}

}  // namespace platform
