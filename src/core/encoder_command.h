#pragma once
// What the conversion driver asks of the command builder. The engine sees only this, so it can be
// driven by a stand-in in tests and by the real builder in the window and the console program.

#include <stdexcept>
#include <string>
#include <vector>

#include "core/input_mode.h"
#include "core/job.h"
#include "core/output_naming.h"

namespace core {

// One start of the encoder: the command text exactly as built, the argument list that is actually
// started, and the output it writes. In the list every path is one argument, whatever characters
// it holds, so a file name can never add, drop or change an encoder option.
struct EncoderCall {
    std::string text;
    std::vector<std::string> arguments;  // arguments[0] is the encoder's path
    std::string outputPath;
};

// The output folder is missing and cannot be made; what() is the message the user sees.
class OutputFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No file can be written under the job's output name: the folder takes no new files, the name is
// too long, or no numbered name is free. what() is the reason in plain words. Ends that job alone.
class OutputNameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EncoderCommandBuilder {
public:
    virtual ~EncoderCommandBuilder() = default;

    // The call of one attempt of the job, from what the job carries; each name the output may take
    // is put to lookAtName. Any thread: a build changes nothing but what lookAtName does. The call
    // has no arguments when the job has no recipe. Throws OutputFolderError when the output folder
    // cannot be made, and OutputNameError when no output can be written under the job's name.
    virtual EncoderCall Build(InputMode mode, const Job& job, const NameTest& lookAtName) const = 0;
};

}  // namespace core
