// A sound stream's filter chain as a stage: decoded sound in, sound of the
// output's rate, channels, format and frame size out, stamped gap-free on
// the encoder's clock.
#pragma once

#include <cstdint>

#include "timestamp_guard.h"
#include "stage_items.h"
#include "stream_setup.h"

namespace vtrans {

class AudioFilterStage {
public:
    AudioFilterStage(StreamParts& parts, bool tolerant, FrameQueue& in, FilteredQueue& out);
    void run();

private:
    void admit(FrameItem item);
    void feed(FrameItem& item, int64_t shift);
    void followChange(const AVFrame& frame);
    void pull();

    StreamParts& parts_;
    const bool tolerant_;
    FrameQueue& in_;
    FilteredQueue& out_;
    const AVRational encoderTimeBase_;
    int64_t endPts_ = AV_NOPTS_VALUE;  // end of the last frame fed, input clock
    int64_t nextPts_ = 0;              // on the encoder's clock
    int64_t framesOut_ = 0;
    TimestampGuard gapGuard_;
    FrameItem held_;           // a frame whose timestamp jumped, until the next one arrives
    bool jumpNoted_ = false;
};

}  // namespace vtrans
