/*
 * Opens a disk file once and reads it at any offset, holding the handle until the object goes.
 */
#include <windows.h>

#include <algorithm>
#include <limits>

#include "platform/input_file.h"
#include "platform/windows_text.h"

namespace platform {

std::unique_ptr<InputFile> InputFile::Open(const std::string& path)
{
    // Others may go on writing, renaming or removing the file while it is read, as on Linux.
    const HANDLE file =
        CreateFileW(windows::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    BY_HANDLE_FILE_INFORMATION info{};
    LARGE_INTEGER size{};
    // A pipe or a device is no media file.
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !GetFileSizeEx(file, &size)) {
        // No InputFile owns the handle yet, so it is closed here.
        CloseHandle(file);
        return nullptr;
    }
    return std::unique_ptr<InputFile>(
        new InputFile(reinterpret_cast<NativeHandle>(file), static_cast<std::uint64_t>(size.QuadPart)));
}

InputFile::~InputFile() { CloseHandle(reinterpret_cast<HANDLE>(fd_)); }

std::size_t InputFile::ReadAt(std::uint64_t offset, unsigned char* buffer, std::size_t maxBytes)
{
    // The offset travels with the call in two halves: 0x140000000 gives OffsetHigh 1 and Offset
    // 0x40000000.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    // ReadFile counts in 32 bits. Without the limit a request for exactly 4 GiB would be cut to 0;
    // with it the caller gets fewer bytes than asked.
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(maxBytes, std::numeric_limits<DWORD>::max()));
    DWORD got = 0;
    // With an offset given this way, a read at the end of the file fails, so the end and an error
    // both give 0.
    if (!ReadFile(reinterpret_cast<HANDLE>(fd_), buffer, wanted, &got, &at)) return 0;
    return got;
}

}  // namespace platform
