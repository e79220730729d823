#include <windows.h>

#include <string>

#include "core/run_decisions.h"
#include "platform/file_status.h"
#include "platform/windows_text.h"

namespace platform {

namespace {

std::int64_t Nanoseconds(const FILETIME& at)
{
    // Windows counts in 100 ns steps.
    return static_cast<std::int64_t>((std::uint64_t(at.dwHighDateTime) << 32) | at.dwLowDateTime) * 100;
}

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// Removes the name at once, as on POSIX, even while a handle is open on the file (the output's own
// claim holds one): DeleteFile alone only marks the file, and until the last handle goes its name
// stays taken (a retry's encoder then writes into the marked file, which goes with the handle).
bool RemoveNow(const std::wstring& name)
{
    const HANDLE file = CreateFileW(name.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // FileDispositionInfoEx (Windows 10 1607), which MinGW's headers name only for later targets.
    constexpr auto DispositionEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
    FILE_DISPOSITION_INFO_EX how{FILE_DISPOSITION_FLAG_DELETE | FILE_DISPOSITION_FLAG_POSIX_SEMANTICS};
    bool removed = SetFileInformationByHandle(file, DispositionEx, &how, sizeof how) != 0;
    if (!removed) {
        // Without POSIX semantics (older systems, Wine) the file first moves out of the name, to a
        // name of its own in the same folder, and is marked there.
        const std::wstring aside =
            name + L".removed-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount64());
        if (MoveFileExW(name.c_str(), aside.c_str(), 0)) {
            FILE_DISPOSITION_INFO mark{TRUE};
            removed = SetFileInformationByHandle(file, FileDispositionInfo, &mark, sizeof mark) != 0 ||
                DeleteFileW(aside.c_str()) != 0;
        }
    }
    CloseHandle(file);
    return removed || DeleteFileW(name.c_str()) != 0;
}

}  // namespace

FileSize LookUpFileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA info{};
    if (!GetFileAttributesExW(windows::Wide(path).c_str(), GetFileExInfoStandard, &info))
        return {IsMissing(GetLastError()) ? LookUp::Missing : LookUp::Failed, 0};
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return {LookUp::Found, 0};
    return {LookUp::Found, (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow};
}

FileStamp StampOf(const std::string& path)
{
    // Opened for no access at all, so that a file the encoder holds open can still be looked at.
    const HANDLE file =
        CreateFileW(windows::Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    if (!known || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
    // Windows keeps no change time apart from the write time; a replaced file shows in its index.
    return {true,
            info.dwVolumeSerialNumber,
            (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
            (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow,
            Nanoseconds(info.ftLastWriteTime),
            Nanoseconds(info.ftCreationTime)};
}

bool RemoveIfWrittenSince(const std::string& path, const FileStamp& before)
{
    const FileStamp now = StampOf(path);
    return core::WrittenSince(before, now) && RemoveNow(windows::Wide(path));
}

}  // namespace platform
