#include "platform/output_reservation.h"

#include <windows.h>

#include <string>

#include "platform/platform.h"
#include "platform/windows_text.h"

namespace platform {

namespace {

// Every reserving program locks this byte far beyond any real file's end: the lock keeps a second
// claim of the name away without barring the encoder from writing the file itself.
constexpr DWORD ClaimByteHigh = 0x7FFFFFFF;
constexpr DWORD ClaimByteLow = 0xFFFFFFFE;

// The encoder writes, replaces and the engine removes the file while it is claimed.
constexpr DWORD ShareEverything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool Hold(HANDLE file)
{
    OVERLAPPED at{};
    at.Offset = ClaimByteLow;
    at.OffsetHigh = ClaimByteHigh;
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return true;
    CloseHandle(file);
    return false;
}

NameRefusal RefusalOf(DWORD error)
{
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return {NameRefusal::Kind::InUse, {}};
    if (error == ERROR_FILENAME_EXCED_RANGE) return {NameRefusal::Kind::NameTooLong, {}};
    return {NameRefusal::Kind::FolderRefused, windows::SystemWords(error)};
}

const NameRefusal InUse{NameRefusal::Kind::InUse, {}};

// Windows' file systems take names of at most 255 UTF-16 units; asked for a longer one, they answer
// that its syntax is wrong (Wine: that no such file exists), which would blame the folder.
bool NameTooLong(const std::wstring& path)
{
    constexpr std::size_t LongestName = 255;
    const std::size_t separator = path.find_last_of(L"/\\");
    return path.size() - (separator == std::wstring::npos ? 0 : separator + 1) > LongestName;
}

}  // namespace

OutputReservation::Claim OutputReservation::Reserve(const std::string& path, bool takeExisting)
{
    const std::wstring name = windows::Wide(path);
    if (NameTooLong(name)) return {nullptr, {NameRefusal::Kind::NameTooLong, {}}};
    // Two tries: an existing file may vanish between the two opens.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const HANDLE created = CreateFileW(name.c_str(), GENERIC_WRITE, ShareEverything, nullptr, CREATE_NEW,
                                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created != INVALID_HANDLE_VALUE) {
            if (!Hold(created)) return {nullptr, InUse};
            return {std::unique_ptr<OutputReservation>(
                        new OutputReservation(path, reinterpret_cast<NativeHandle>(created), Kind::Created)),
                    {}};
        }
        const DWORD error = GetLastError();
        if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || !takeExisting)
            return {nullptr, RefusalOf(error)};

        // Opened without following a link, which is someone else's to point anywhere.
        const HANDLE existing = CreateFileW(name.c_str(), GENERIC_READ, ShareEverything, nullptr, OPEN_EXISTING,
                                            FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (existing == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_NOT_FOUND) continue;
            return {nullptr, InUse};
        }
        BY_HANDLE_FILE_INFORMATION info{};
        if (GetFileType(existing) != FILE_TYPE_DISK || !GetFileInformationByHandle(existing, &info) ||
            (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
            CloseHandle(existing);
            return {nullptr, InUse};
        }
        if (!Hold(existing)) return {nullptr, InUse};
        return {std::unique_ptr<OutputReservation>(
                    new OutputReservation(path, reinterpret_cast<NativeHandle>(existing), Kind::Taken)),
                {}};
    }
    return {nullptr, InUse};
}

OutputReservation::~OutputReservation() { CloseHandle(reinterpret_cast<HANDLE>(fd_)); }

NameRefusal LookAtOutputName(const std::string& path)
{
    const std::wstring name = windows::Wide(path);
    if (NameTooLong(name)) return {NameRefusal::Kind::NameTooLong, {}};
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return InUse;
    } else if (const DWORD error = GetLastError(); error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
        return RefusalOf(error);
    }
    return FolderRefusal(FolderOf(path));
}

NameRefusal FolderRefusal(const std::string& folder)
{
    unsigned long error = 0;
    if (windows::CanMakeFileIn(folder, &error)) return {};
    return RefusalOf(error);
}

}  // namespace platform
