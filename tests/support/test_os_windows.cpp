/*
 * Answers the tests' questions about processes and files through Win32 calls. Process ids are
 * turned into handles that are closed again within the same function, while the handle behind an
 * unreadable file lives on in the shared pointer the test receives. Narrow paths are widened for
 * the W calls, and program paths are compared only after both have been brought to one spelling.
 */
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cwctype>

#include "platform/windows_text.h"
#include "test_os.h"

namespace fakes {

bool ProcessRunning(int pid)
{
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (!process) return false;  // no such process any more
    // A process handle becomes signalled when the process ends, so a zero wait that times out
    // means it still runs, whatever its exit status.
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

void EndFromOutside(int pid)
{
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid));
    if (!process) return;
    TerminateProcess(process, 9);
    CloseHandle(process);
}

bool SignalsEndProcesses() { return false; }

namespace {

// One spelling of a path, as the system compares them: "\\" between parts, case not counted.
std::wstring Comparable(std::wstring path)
{
    // For example, C:/Temp/A.exe becomes c:\temp\a.exe.
    std::replace(path.begin(), path.end(), L'/', L'\\');
    std::transform(path.begin(), path.end(), path.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return path;
}

}  // namespace

std::vector<int> ProcessesOf(const std::string& path)
{
    const std::wstring wanted = Comparable(platform::windows::Wide(path));
    std::vector<int> pids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return pids;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        if (!process) continue;
        wchar_t name[MAX_PATH * 4];
        DWORD size = MAX_PATH * 4;
        // A process that has ended while others hold its handle still answers; it runs no more.
        const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
        if (running && QueryFullProcessImageNameW(process, 0, name, &size) &&
            Comparable(std::wstring(name, size)) == wanted)
            pids.push_back(static_cast<int>(entry.th32ProcessID));
        CloseHandle(process);
    }
    CloseHandle(snapshot);
    return pids;
}

bool PermissionsLockThisUserOut() { return false; }

bool MakeFifo(const std::string&) { return false; }

std::shared_ptr<void> MakeUnreadableFile(const std::string& path)
{
    // Share mode 0 makes other attempts to open the file for reading fail until this handle is
    // closed. CREATE_ALWAYS empties a file already there.
    HANDLE file = CreateFileW(platform::windows::Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    // Dropping the last copy of the pointer closes the handle and ends the lock; the file itself
    // stays on disk.
    return std::shared_ptr<void>(file, [](void* held) { CloseHandle(held); });
}

std::string UnreadableFileReason() { return "sharing violation"; }

std::string LibraryOnSearchPath(const std::string& name)
{
    if (std::filesystem::path(name).extension() != ".dll") return {};
    wchar_t found[MAX_PATH];
    const DWORD length = SearchPathW(nullptr, platform::windows::Wide(name).c_str(), nullptr, MAX_PATH, found, nullptr);
    // SearchPathW returns 0 when it finds nothing and the size it needs when the buffer is too
    // small, so a length of MAX_PATH or more means that found holds no usable path.
    return length == 0 || length >= MAX_PATH ? std::string() : platform::windows::Narrow(std::wstring(found, length));
}

bool NamesMayHoldQuotes() { return false; }

}  // namespace fakes
