// windows.h first: shellapi.h builds on it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "os.h"

extern "C" {
#include <libavutil/error.h>
}

namespace vtrans::os {

namespace {

// Converts in two calls: the first measures, the second fills. The length is passed explicitly, so
// no closing zero is counted. Empty text returns early because the system call rejects a length of
// 0.
std::wstring Wide(const std::string& utf8)
{
    if (utf8.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
    return text;
}

// A length of -1 makes the call include the closing zero: "ab" measures 3, and pop_back leaves 2.
// A length of 1 is an empty text and 0 a failure; both give an empty string.
std::string Narrow(const wchar_t* utf16)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, utf16, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16, -1, text.data(), length, nullptr, nullptr);
    text.pop_back();  // the closing zero
    return text;
}

const char* g_deadlineText = "";
// Null while no timer is armed, which DisarmExitDeadline relies on.
HANDLE g_deadlineTimer = nullptr;

// Runs on a thread of the timer pool while the other threads are still at work; _exit ends the
// process without running atexit handlers under them.
void CALLBACK OnDeadline(void*, BOOLEAN)
{
    WriteStandardOutput(g_deadlineText, std::strlen(g_deadlineText));
    _exit(1);
}

}  // namespace

void PrepareProcess()
{
    // No dialog box for a missing disk or a fault: the reader waits for lines, not for a click.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    // In text mode the C runtime would turn LF into CR LF, and so CR LF into CR CR LF.
    // WriteStandardOutput bypasses the runtime and is not affected by this.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

void SetEnvironmentDefault(const char* name, const char* value)
{
    if (!std::getenv(name)) _putenv_s(name, value);
}

std::vector<std::string> Arguments(int argc, char** argv)
{
    // The narrow arguments went through the code page; the wide ones are the names as typed.
    int count = 0;
    wchar_t** wideArguments = CommandLineToArgvW(GetCommandLineW(), &count);
    // Falls back to the narrow arguments when the command line cannot be split.
    if (!wideArguments) return {argv + (argc > 0 ? 1 : 0), argv + argc};
    std::vector<std::string> result;
    // Index 0 is the program's name.
    for (int i = 1; i < count; ++i) result.push_back(Narrow(wideArguments[i]));
    // The array and its strings are one block, freed with LocalFree once they have been copied.
    LocalFree(wideArguments);
    return result;
}

WriteOutcome WriteStandardOutput(const char* data, std::size_t length)
{
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    while (length > 0) {
        DWORD written = 0;
        // WriteFile takes a 32-bit count, so a longer text goes out in pieces of at most 1 MiB.
        const DWORD chunk = length > (1u << 20) ? (1u << 20) : static_cast<DWORD>(length);
        if (!WriteFile(out, data, chunk, &written, nullptr)) {
            const DWORD error = GetLastError();
            // Both codes mean that the other end of the pipe has closed.
            return error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA ? WriteOutcome::ReaderGone
                                                                        : WriteOutcome::Failed;
        }
        data += written;
        length -= written;
    }
    return WriteOutcome::Written;
}

void RemoveFile(const char* path)
{
    // A fixed buffer on the stack avoids the heap, which a signal handler must not touch. A name
    // that does not fit in 4096 units, closing zero included, fails to convert and nothing is
    // deleted.
    wchar_t name[4096];
    if (MultiByteToWideChar(CP_UTF8, 0, path, -1, name, 4096) > 0) DeleteFileW(name);
}

FileFacts LookAt(const std::string& path)
{
    struct _stat64 st {};
    if (_wstat64(Wide(path).c_str(), &st) != 0) return {AVERROR(errno)};
    // Device and inode start at 0 and stay there if the file cannot be opened below; the look-up
    // still counts as a success.
    FileFacts facts{0, (st.st_mode & _S_IFMT) == _S_IFREG, static_cast<std::uint64_t>(st.st_size)};
    // The C runtime's numbers name the drive, not the file: the volume and the file index do.
    const HANDLE file = CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // The open asks for no access rights, only for information, and shares everything, so it gets
    // along with other users of the file. The backup flag is what lets it open directories too.
    if (file != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION info{};
        if (GetFileInformationByHandle(file, &info)) {
            facts.device = info.dwVolumeSerialNumber;
            // The index comes in two 32-bit halves; the high one is widened before the shift so
            // that its bits are not lost.
            facts.inode = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        }
        CloseHandle(file);
    }
    return facts;
}

bool SameFile(const std::string& a, const std::string& b)
{
    const FileFacts fa = LookAt(a);
    const FileFacts fb = LookAt(b);
    // An inode of 0 means the file's identity was not obtained; without this test two such files
    // would pass for the same one.
    return fa.error == 0 && fb.error == 0 && fa.inode != 0 && fa.device == fb.device && fa.inode == fb.inode;
}

int ReadThrough(const std::string& path, std::int64_t maxBytes)
{
    // Binary mode matters: in text mode a Ctrl-Z byte would end the reading early and CR LF pairs
    // would be counted short.
    const int fd = _wopen(Wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) return AVERROR(errno);
    int error = 0;
    char buffer[65536];
    for (std::int64_t done = 0; done < maxBytes;) {
        const int got = _read(fd, buffer, sizeof buffer);
        if (got < 0) error = AVERROR(errno);
        if (got <= 0) break;
        done += got;
    }
    _close(fd);
    return error;
}

void ArmExitDeadline(unsigned seconds, const char* text)
{
    // Set before the timer exists, since the callback runs on another thread. The pointer alone is
    // kept, so the text must stay alive until the deadline is disarmed.
    g_deadlineText = text;
    // The time is in milliseconds, and a period of 0 makes the timer fire once.
    CreateTimerQueueTimer(&g_deadlineTimer, nullptr, OnDeadline, nullptr, seconds * 1000u, 0, WT_EXECUTEONLYONCE);
}

void DisarmExitDeadline()
{
    if (!g_deadlineTimer) return;
    // Waits for a callback under way; there is none, or the process has ended.
    DeleteTimerQueueTimer(nullptr, g_deadlineTimer, INVALID_HANDLE_VALUE);
    // Cleared so that a second call returns at the top instead of deleting the timer twice.
    g_deadlineTimer = nullptr;
}

bool MayRunOnEveryProcessor()
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) return true;
    // The process mask is a subset of the system mask, so they are equal only when nothing is
    // excluded: 0x0F against 0xFF gives false.
    return process == system;
}

}  // namespace vtrans::os
