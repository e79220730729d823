// The progress lines of a conversion while its stages run, from the figures
// they publish; at most two lines a second, and a last one at the end.
#pragma once

#include <cstdint>

#include "progress_board.h"
#include "printed_lines.h"

namespace vtrans {

class RunReport {
public:
    explicit RunReport(bool hasVideo);

    ProgressBoard& Board() { return board_; }
    void LineIfDue();
    // Once the output is complete, whenever the line before fell.
    void LastLine(int64_t bytesWritten);

private:
    Progress ProgressAt(int64_t bytes) const;

    ProgressBoard board_;
    ProgressReporter reporter_;
    const bool hasVideo_;
    const int64_t startMicros_;
};

}  // namespace vtrans
