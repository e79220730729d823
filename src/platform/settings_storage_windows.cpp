#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/platform.h"
#include "platform/settings_storage.h"
#include "platform/windows_text.h"

namespace platform {

namespace {

constexpr const char* ProgramSettingsFolderName = "Reelvane";

std::string KnownFolder(REFKNOWNFOLDERID which)
{
    wchar_t* folder = nullptr;
    std::string path;
    if (SHGetKnownFolderPath(which, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK) path = windows::Narrow(folder);
    CoTaskMemFree(folder);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The folder an environment variable names, with forward slashes; empty when it names none.
std::string FolderInVariable(const wchar_t* name)
{
    std::wstring value(MAX_PATH, L'\0');
    DWORD length = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    if (length >= value.size()) {
        value.resize(length);
        length = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    }
    if (length == 0 || length >= value.size()) return {};
    value.resize(length);
    std::string path = windows::Narrow(value);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Every program the user starts is told these folders in APPDATA and LOCALAPPDATA, which may point
// one run elsewhere (a copy on a stick, a test): the variable wins over the profile's own folder.
std::string UserFolder(const wchar_t* variable, REFKNOWNFOLDERID which)
{
    std::string folder = FolderInVariable(variable);
    return folder.empty() ? KnownFolder(which) : folder;
}

std::string Failure(const char* step, DWORD code) { return std::string(step) + ": " + windows::SystemWords(code); }

// Like mkdir -p, leaving existing folders as they are; false with the last error set otherwise.
bool MakeFolders(const std::string& folder)
{
    if (folder.empty() || FolderExists(folder)) return true;
    if (FileExists(folder)) {
        SetLastError(ERROR_DIRECTORY);
        return false;
    }
    const std::string parent = FolderOf(folder);
    if (parent != folder && !MakeFolders(parent)) return false;
    return CreateDirectoryW(windows::Wide(folder).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool WriteAll(HANDLE file, const std::string& content)
{
    std::size_t written = 0;
    while (written < content.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size() - written, 1u << 20));
        DWORD n = 0;
        if (!WriteFile(file, content.data() + written, chunk, &n, nullptr)) return false;
        written += n;
    }
    return true;
}

bool ReadOnlyFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(windows::Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

}  // namespace

std::string UserSettingsFolder()
{
    return UserFolder(L"APPDATA", FOLDERID_RoamingAppData) + "/" + ProgramSettingsFolderName;
}

std::string UserDataFolder()
{
    return UserFolder(L"LOCALAPPDATA", FOLDERID_LocalAppData) + "/" + ProgramSettingsFolderName;
}

bool MayWriteNow(const std::string& path)
{
    // A folder takes a new file, a file may be replaced: Windows keeps the folder's permissions in
    // lists that only an attempt reads, and a file's in its read-only mark.
    if (FolderExists(path)) return windows::CanMakeFileIn(path);
    // A folder's path that runs through a file ("plain/"), or a path where nothing is, takes nothing.
    if (!path.empty() && (path.back() == '/' || path.back() == '\\')) return false;
    return FileExists(path) && !ReadOnlyFile(path);
}

WholeFile ReadWholeFile(const std::string& path, std::size_t maxBytes)
{
    WholeFile file;
    const HANDLE handle = CreateFileW(windows::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        file.error = windows::SystemWords(GetLastError());
        return file;
    }
    LARGE_INTEGER size{};
    if (GetFileType(handle) == FILE_TYPE_DISK && GetFileSizeEx(handle, &size) &&
        static_cast<std::uint64_t>(size.QuadPart) > maxBytes) {
        CloseHandle(handle);
        file.outcome = WholeFile::Outcome::TooLarge;
        return file;
    }
    // A file that grows while it is read stops one byte beyond the limit.
    char buffer[8192];
    for (;;) {
        const DWORD wanted = static_cast<DWORD>(std::min(sizeof buffer, maxBytes + 1 - file.content.size()));
        DWORD n = 0;
        if (!ReadFile(handle, buffer, wanted, &n, nullptr)) {
            const DWORD code = GetLastError();
            if (code == ERROR_BROKEN_PIPE) break;  // a pipe's end
            file.error = windows::SystemWords(code);
            CloseHandle(handle);
            file.content.clear();
            return file;
        }
        if (n == 0) break;
        file.content.append(buffer, n);
        if (file.content.size() > maxBytes) {
            CloseHandle(handle);
            file.content.clear();
            file.outcome = WholeFile::Outcome::TooLarge;
            return file;
        }
    }
    CloseHandle(handle);
    file.outcome = WholeFile::Outcome::Read;
    return file;
}

std::string SetAside(const std::string& path, const std::string& suffix, std::string& error)
{
    constexpr int NamesTried = 100;
    const std::wstring from = windows::Wide(path);
    for (int number = 1; number <= NamesTried; ++number) {
        std::string target = path + suffix + (number == 1 ? "" : "-" + std::to_string(number));
        // Without MOVEFILE_REPLACE_EXISTING the move refuses a taken name.
        if (MoveFileExW(from.c_str(), windows::Wide(target).c_str(), 0)) return target;
        const DWORD code = GetLastError();
        if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) continue;
        error = windows::SystemWords(code);
        return {};
    }
    error = windows::SystemWords(ERROR_ALREADY_EXISTS);
    return {};
}

bool ReplaceFileContent(const std::string& path, const std::string& content, std::string& error)
{
    if (!MakeFolders(FolderOf(path))) {
        error = Failure("cannot make the folder", GetLastError());
        return false;
    }
    HANDLE file = INVALID_HANDLE_VALUE;
    std::string temporary;
    for (unsigned number = 0; number < 100 && file == INVALID_HANDLE_VALUE; ++number) {
        temporary = path + "." + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(number) + ".tmp";
        file = CreateFileW(windows::Wide(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (file == INVALID_HANDLE_VALUE) {
        error = Failure("cannot create a file", GetLastError());
        return false;
    }
    const bool written = WriteAll(file, content) && FlushFileBuffers(file);
    const DWORD writeError = GetLastError();
    CloseHandle(file);
    const std::wstring from = windows::Wide(temporary);
    if (!written) {
        DeleteFileW(from.c_str());
        error = Failure("cannot write the file", writeError);
        return false;
    }
    if (!MoveFileExW(from.c_str(), windows::Wide(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD moveError = GetLastError();
        DeleteFileW(from.c_str());
        error = Failure("cannot replace the file", moveError);
        return false;
    }
    return true;
}

bool RemoveFile(const std::string& path) { return DeleteFileW(windows::Wide(path).c_str()) != 0; }

ExclusiveHold::Attempt ExclusiveHold::Take(const std::string& path)
{
    Attempt attempt;
    if (!MakeFolders(FolderOf(path))) {
        attempt.error = Failure("cannot make the folder", GetLastError());
        return attempt;
    }
    const HANDLE file = CreateFileW(windows::Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        attempt.error = Failure("cannot open the file", GetLastError());
        return attempt;
    }
    // The system lets the lock go when the process ends, however it ends.
    OVERLAPPED at{};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD code = GetLastError();
        CloseHandle(file);
        if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING) {
            attempt.outcome = Outcome::HeldElsewhere;
            return attempt;
        }
        attempt.error = Failure("cannot lock the file", code);
        return attempt;
    }
    attempt.hold.reset(new ExclusiveHold(reinterpret_cast<NativeHandle>(file)));
    attempt.outcome = Outcome::Held;
    return attempt;
}

ExclusiveHold::~ExclusiveHold() { CloseHandle(reinterpret_cast<HANDLE>(fd_)); }

}  // namespace platform
