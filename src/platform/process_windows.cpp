#include <windows.h>

#include <algorithm>
#include <chrono>

#include "platform/process.h"
#include "platform/windows_text.h"

namespace platform {

namespace {

HANDLE AsHandle(NativeHandle handle) { return reinterpret_cast<HANDLE>(handle); }

// One argument as the C runtime's command line parser reads it back: quoted when it holds a blank,
// a tab or a quote or is empty; backslashes doubled only where a quote follows them.
void AppendQuoted(std::wstring& line, const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    for (auto at = argument.begin();; ++at) {
        std::size_t backslashes = 0;
        while (at != argument.end() && *at == L'\\') {
            ++at;
            ++backslashes;
        }
        if (at == argument.end()) {
            line.append(backslashes * 2, L'\\');
            break;
        }
        if (*at == L'"') {
            line.append(backslashes * 2 + 1, L'\\');
        } else {
            line.append(backslashes, L'\\');
        }
        line += *at;
    }
    line += L'"';
}

std::wstring CommandLineOf(const std::vector<std::string>& arguments)
{
    std::wstring line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) line += L' ';
        AppendQuoted(line, windows::Wide(argument));
    }
    return line;
}

// The bytes waiting in the pipe; false once the child's end is closed and nothing is left.
bool PipeOpen(HANDLE pipe, DWORD& waiting)
{
    waiting = 0;
    return PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr) != 0;
}

// Whether the process has ended, without collecting its exit.
bool Gone(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }

// The ending the program asks for; an exit code of 1 is what a failed encoder gives as well, and
// the engine knows which children it ended.
constexpr UINT KilledExitCode = 1;

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::vector<std::string>& arguments,
                                                  const std::string& workingFolder, std::string* error)
{
    auto fail = [error](const std::string& why) -> std::unique_ptr<ChildProcess> {
        if (error) *error = why;
        return nullptr;
    };
    if (arguments.empty()) return fail("no program named");

    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return fail(windows::SystemWords(GetLastError()));
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    // Only the pipe (and our standard input) reach the child, so a child started beside it never
    // holds this one's pipe open and the end of each output shows when its own child exits.
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE inputCopy = nullptr;
    if (input && input != INVALID_HANDLE_VALUE)
        DuplicateHandle(GetCurrentProcess(), input, GetCurrentProcess(), &inputCopy, 0, TRUE, DUPLICATE_SAME_ACCESS);
    HANDLE inherited[2] = {writeEnd, inputCopy};
    const DWORD inheritedCount = inputCopy ? 2 : 1;

    SIZE_T listBytes = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &listBytes);
    std::vector<unsigned char> listStorage(listBytes);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listStorage.data());
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = inputCopy;
    startup.StartupInfo.hStdOutput = writeEnd;
    startup.StartupInfo.hStdError = writeEnd;
    const bool listReady = InitializeProcThreadAttributeList(list, 1, 0, &listBytes) &&
        UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                                  inheritedCount * sizeof(HANDLE), nullptr, nullptr);
    if (listReady) startup.lpAttributeList = list;

    std::wstring commandLine = CommandLineOf(arguments);
    const std::wstring folder = windows::Wide(workingFolder);
    PROCESS_INFORMATION started{};
    // A console of its own that nobody sees, so no window flashes up for each conversion. The
    // program is the command line's first word, so that the system adds ".exe" to a name without
    // one ("vtrans") as it does for a typed command; a full path is not searched for.
    const BOOL ok = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                   CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT | CREATE_UNICODE_ENVIRONMENT,
                                   nullptr, folder.empty() ? nullptr : folder.c_str(), &startup.StartupInfo, &started);
    const DWORD startError = GetLastError();
    if (listReady) DeleteProcThreadAttributeList(list);
    CloseHandle(writeEnd);  // only the child writes; our copy would keep the end of its output from showing
    if (inputCopy) CloseHandle(inputCopy);
    if (!ok) {
        CloseHandle(readEnd);
        return fail(windows::SystemWords(startError));
    }
    CloseHandle(started.hThread);
    std::unique_ptr<ChildProcess> child(
        new ChildProcess(static_cast<int>(started.dwProcessId), reinterpret_cast<NativeHandle>(readEnd)));
    child->endFd_ = reinterpret_cast<NativeHandle>(started.hProcess);
    return child;
}

ChildProcess::~ChildProcess()
{
    // Closing the handles neither ends nor waits for the child; Windows keeps no zombies.
    if (readFd_ != NoHandle) CloseHandle(AsHandle(readFd_));
    if (endFd_ != NoHandle) CloseHandle(AsHandle(endFd_));
}

// The child's output ends when the child has ended and nothing of it is left in the pipe, even
// while the pipe's write end is open elsewhere: under Wine the host of the child's hidden console
// inherits it and may outlive a killed child for good. So no read blocks in ReadFile: it waits
// for bytes or for the child's end, and reads only bytes that wait.
std::size_t ChildProcess::Read(char* buffer, std::size_t maxBytes)
{
    if (readFd_ == NoHandle || maxBytes == 0) return 0;
    DWORD waiting = 0;
    while (PipeOpen(AsHandle(readFd_), waiting) && waiting == 0) {
        // All a child wrote before it ended is in the pipe by then: one more look decides.
        if (Gone(AsHandle(endFd_))) {
            if (PipeOpen(AsHandle(readFd_), waiting) && waiting > 0) break;
            return 0;
        }
        WaitForSingleObject(AsHandle(endFd_), 2);
    }
    if (waiting == 0) return 0;  // the write end is closed and the pipe is empty
    DWORD got = 0;
    const DWORD wanted =
        static_cast<DWORD>(std::min<std::size_t>({maxBytes, std::size_t{waiting}, std::size_t{1} << 20}));
    if (!ReadFile(AsHandle(readFd_), buffer, wanted, &got, nullptr)) return 0;
    return got;
}

bool ChildProcess::WaitReadable(int timeoutMs)
{
    if (readFd_ == NoHandle) return true;
    // An anonymous pipe cannot be waited on: it is looked at in short steps.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (OutputEnded()) return true;
        DWORD waiting = 0;
        if (PipeOpen(AsHandle(readFd_), waiting) && waiting > 0) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        WaitForSingleObject(AsHandle(endFd_), 2);
    }
}

bool ChildProcess::OutputEnded()
{
    if (readFd_ == NoHandle) return true;
    DWORD waiting = 0;
    if (!PipeOpen(AsHandle(readFd_), waiting)) return true;
    // The end is looked at before the pipe: bytes seen in a pipe after the child's end are all.
    if (!Gone(AsHandle(endFd_))) return false;
    PipeOpen(AsHandle(readFd_), waiting);
    return waiting == 0;
}

int ChildProcess::Wait()
{
    while (!WaitEnded(-1)) {}
    return exitStatus_;
}

bool ChildProcess::HasEnded() { return WaitEnded(0); }

bool ChildProcess::WaitEnded(int timeoutMs)
{
    if (reaped_) return true;
    const DWORD waited =
        WaitForSingleObject(AsHandle(endFd_), timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs));
    if (waited != WAIT_OBJECT_0) return false;
    DWORD code = 0;
    reaped_ = true;
    if (GetExitCodeProcess(AsHandle(endFd_), &code)) end_ = {ChildEnd::Way::Exited, static_cast<int>(code)};
    exitStatus_ = end_.way == ChildEnd::Way::Exited ? end_.number : -1;
    return true;
}

void ChildProcess::Kill()
{
    // The handle keeps the process object: its id cannot name another program meanwhile.
    if (!HasEnded()) TerminateProcess(AsHandle(endFd_), KilledExitCode);
}

std::string EncoderFileName() { return "vtrans.exe"; }

}  // namespace platform
