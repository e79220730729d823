/*
 * Fetches the current folder in two calls, size then text, and returns it as UTF-8 with forward
 * slashes.
 */
#include "platform/working_folder.h"

#include <windows.h>

#include "platform/windows_text.h"

namespace platform {

std::string WorkingFolder()
{
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    if (needed == 0) return {};
    std::wstring folder(needed, L'\0');
    const DWORD length = GetCurrentDirectoryW(needed, folder.data());
    // Success gives the length without the terminating null; needed or more means the folder no
    // longer fits the buffer.
    if (length == 0 || length >= needed) return {};
    std::string narrow = windows::Narrow(folder.substr(0, length));
    for (char& c : narrow)
        if (c == '\\') c = '/';
    // "C:\" is the one folder that ends in its separator.
    if (narrow.size() > 3 && narrow.back() == '/') narrow.pop_back();
    return narrow;
}

}  // namespace platform
