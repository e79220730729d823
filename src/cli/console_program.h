#pragma once
// The console program from its arguments to its exit status.

#include <iostream>
#include <string>
#include <vector>

namespace cli {

inline constexpr int ExitAllDone = 0;
inline constexpr int ExitSomeFailed = 1;
inline constexpr int ExitUsage = 2;

struct ConsoleStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    bool outIsTerminal = false;
    bool errIsTerminal = false;
};

// Runs the program with these arguments (without its own name). appFolder holds the encoder.
int RunConsoleProgram(const std::vector<std::string>& arguments, const std::string& appFolder, ConsoleStreams io);

}  // namespace cli
