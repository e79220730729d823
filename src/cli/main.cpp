// reelvane-cli: whole batches without a window.
#include <iostream>

#include "cli/console_program.h"
#include "platform/console.h"
#include "platform/platform.h"

// Passes the arguments after the program name, the standard streams and which of them are
// terminals to RunConsoleProgram, whose result becomes the exit code.
int main(int argc, char** argv)
{
    // Stands before any stream is used, since a later call need not work.
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return cli::RunConsoleProgram(arguments, platform::AppFolder(),
                                  {std::cin, std::cout, std::cerr,
                                   platform::IsTerminal(platform::ConsoleStream::Output),
                                   platform::IsTerminal(platform::ConsoleStream::Error)});
}
