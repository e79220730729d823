#include <windows.h>

#include <string>

#include "platform/platform.h"
#include "platform/windows_text.h"

namespace platform {

void RunRegScript(const std::string& appFolder)
{
    const std::string script = appFolder + "reg.bat";
    if (!FileExists(script)) return;

    std::wstring interpreter(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(interpreter.data(), MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    interpreter.resize(length);
    interpreter += L"\\cmd.exe";
    // cmd's own rule: with /S the outer quotes go and the rest stands as it is.
    std::wstring commandLine = L"cmd.exe /D /S /C \"\"" + windows::Wide(script) + L"\"\"";
    std::wstring folder = windows::Wide(appFolder);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // Hidden, and nobody waits for it.
    if (CreateProcessW(interpreter.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                       folder.empty() ? nullptr : folder.c_str(), &startup, &started)) {
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
}

}  // namespace platform
