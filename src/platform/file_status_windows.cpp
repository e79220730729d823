#include <windows.h>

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
    return core::WrittenSince(before, now) && DeleteFileW(windows::Wide(path).c_str()) != 0;
}

}  // namespace platform
