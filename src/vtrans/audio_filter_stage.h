// A sound stream's filter chain as a stage: decoded sound in, sound of the
// output's rate, channels, format and frame size out, stamped gap-free on
// the encoder's clock.
#pragma once

#include <cstdint>

#include "guarded_frames.h"
#include "stage_items.h"
#include "stream_setup.h"

namespace vtrans {

class AudioFilterStage {
public:
    AudioFilterStage(StreamParts& parts, bool tolerant, FrameQueue& in, FilteredQueue& out);
    void Run();

private:
    void Feed(FrameItem& item);
    void FollowChange(const AVFrame& frame);
    void Pull();

    StreamParts& parts_;
    FrameQueue& in_;
    FilteredQueue& out_;
    const AVRational encoderTimeBase_;
    int64_t endPts_ = AV_NOPTS_VALUE;  // end of the last frame fed, input clock
    int64_t nextPts_ = 0;  // on the encoder's clock
    int64_t framesOut_ = 0;
    GuardedFrames guarded_;
};

}  // namespace vtrans
