/*
 * Converts text between UTF-8 and UTF-16 in two calls each way, one to measure and one to fill,
 * and builds on that to word system errors and to test a folder by creating a file in it. Sizes
 * are passed explicitly, so embedded nulls survive and no terminator is counted.
 */
#include "platform/windows_text.h"

#include <windows.h>

#include <atomic>

namespace platform::windows {

std::wstring Wide(const std::string& utf8)
{
    // The conversion call treats a size of 0 as an error, so empty text returns early.
    if (utf8.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

std::string Narrow(const std::wstring& utf16)
{
    if (utf16.empty()) return {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), narrow.data(), length, nullptr,
                        nullptr);
    return narrow;
}

std::string SystemWords(unsigned long code)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // The words are copied before LocalFree releases the system's buffer; a code without a message
    // becomes "error " and its number.
    std::string words = length > 0 ? Narrow(std::wstring(text, length)) : "error " + std::to_string(code);
    LocalFree(text);
    // For code 5, "Access is denied." and its line end lose the tail here and the capital below,
    // giving "access is denied".
    while (!words.empty() &&
           (words.back() == '\n' || words.back() == '\r' || words.back() == '.' || words.back() == ' '))
        words.pop_back();
    if (!words.empty() && words[0] >= 'A' && words[0] <= 'Z') words[0] = static_cast<char>(words[0] - 'A' + 'a');
    return words;
}

bool CanMakeFileIn(const std::string& folder, unsigned long* error)
{
    // Process id and counter keep simultaneous probes apart, across processes and threads.
    static std::atomic<unsigned> probeNumber{0};
    const std::string base = folder.empty() ? std::string(".") : folder;
    const std::string probe = base + "/.reelvane-probe-" + std::to_string(GetCurrentProcessId()) + "-" +
        std::to_string(probeNumber.fetch_add(1));
    // CREATE_NEW refuses a name already present, so no existing file is touched, and closing the
    // handle deletes the probe.
    const HANDLE file =
        CreateFileW(Wide(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        if (error) *error = GetLastError();
        return false;
    }
    CloseHandle(file);
    return true;
}

}  // namespace platform::windows
