#pragma once
// What the conversion driver asks of the command builder. The engine sees only this, so it can be
// driven by a stand-in in tests and by the real builder in the window and the console program.

#include <stdexcept>
#include <string>
#include <vector>

#include "core/input_mode.h"
#include "core/job.h"

namespace core {

// One start of the encoder: the command text exactly as built, and the argument list that is
// actually started. In the list every path is one argument, whatever characters it holds, so a file
// name can never add, drop or change an encoder option.
struct EncoderCall {
    std::string text;
    std::vector<std::string> arguments;  // arguments[0] is the encoder's path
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

    // Builds the call of one attempt of the job from the job's choices and sets the run-state's
    // OutputFilePath. The call comes back unchanged when the chosen format matches no entry.
    // Throws OutputFolderError when the output folder cannot be made, and OutputNameError (with
    // OutputFilePath emptied) when no output can be written under the job's name.
    virtual void BuildEncoderCommand(InputMode mode, const Job& job, EncoderCall& call) = 0;
};

}  // namespace core
