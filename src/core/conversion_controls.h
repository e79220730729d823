#pragma once
// Controls that only the conversion touches: the progress bar and the hidden line buffer of the
// encoder's output. Windows implement them over widgets; tests and the console program over plain data.

#include <string>
#include <vector>

namespace core {

// A bar from 0 to 100; a position outside that range is kept within it.
class ProgressBar {
public:
    virtual ~ProgressBar() = default;
    virtual int Position() const = 0;
    virtual void SetPosition(int position) = 0;
};

// The hidden multi-line text that holds captured encoder output: set as a whole, read back as lines
// split at CR LF pairs only (SplitAtCrLf).
class LineBuffer {
public:
    virtual ~LineBuffer() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::vector<std::string> Lines() const = 0;
};

}  // namespace core
