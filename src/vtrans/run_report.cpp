/*
 * Combines the counters on the shared board with a clock started at construction into progress
 * lines: LineIfDue prints at the reporter's pace, and LastLine prints regardless, with the size
 * its caller passes.
 */
#include "run_report.h"

extern "C" {
#include <libavutil/time.h>
}

namespace vtrans {

RunReport::RunReport(bool hasVideo) : hasVideo_(hasVideo), startMicros_(av_gettime_relative()) {}

void RunReport::LineIfDue()
{
    // Sizes and rates are gathered only when a line is due.
    if (reporter_.Due()) reporter_.Report(ProgressAt(board_.bytes.load(std::memory_order_relaxed)));
}

void RunReport::LastLine(int64_t bytesWritten) { reporter_.Report(ProgressAt(bytesWritten)); }

Progress RunReport::ProgressAt(int64_t bytes) const
{
    Progress p;
    p.hasVideo = hasVideo_;
    p.frames = board_.videoFrames.load(std::memory_order_relaxed);
    const double elapsed = static_cast<double>(av_gettime_relative() - startMicros_) / 1e6;
    // In the first tenth of a second the rate would jump about, so it shows 0; later, 50 frames
    // after 2 s give 25.
    p.fps = elapsed > 0.1 ? static_cast<double>(p.frames) / elapsed : 0.0;
    p.quality = board_.quality.load(std::memory_order_relaxed);
    p.bytes = bytes;
    p.seconds = board_.writtenSeconds.load(std::memory_order_relaxed);
    return p;
}

}  // namespace vtrans
