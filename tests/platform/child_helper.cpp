// A child for the process tests on Windows: prints its arguments (as the system hands them over,
// in UTF-8) each followed by "|", a word on standard error, its working folder on request, and
// exits with the status asked for; "sleep" makes it wait until it is ended; "beget" starts a copy
// of itself that sleeps with this one's standard output, prints its process id and sleeps too.
// windows.h first: shellapi.h builds on it.
#include <windows.h>

#include <shellapi.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace {
std::string Narrow(const wchar_t* text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), length, nullptr, nullptr);
    return narrow;
}
}  // namespace

int main()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    int status = 0;
    for (int i = 1; i < count; ++i) {
        const std::string argument = Narrow(arguments[i]);
        if (argument == "beget") {
            std::wstring line = L"\"" + std::wstring(arguments[0]) + L"\" sleep";
            STARTUPINFOW startup{};
            startup.cb = sizeof startup;
            PROCESS_INFORMATION started{};
            if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started))
                return 2;
            std::printf("%lu|", started.dwProcessId);
            std::fflush(stdout);
            std::this_thread::sleep_for(std::chrono::minutes(5));
        }
        if (argument == "sleep") std::this_thread::sleep_for(std::chrono::minutes(5));
        if (argument == "pwd")
            std::printf("%s|", Narrow(std::filesystem::current_path().generic_wstring().c_str()).c_str());
        if (argument.rfind("exit=", 0) == 0) status = std::stoi(argument.substr(5));
        std::printf("%s|", argument.c_str());
    }
    std::fflush(stdout);
    std::fputs("oops", stderr);
    return status;
}
