// A picture stream's filter chain as a stage: decoded pictures in, pictures
// of the output's size, format and rate out, stamped on the encoder's clock.
#pragma once

#include <cstdint>

#include "stage_items.h"
#include "guarded_frames.h"
#include "stream_setup.h"

namespace vtrans {

class VideoFilterStage {
public:
    VideoFilterStage(StreamParts& parts, bool tolerant, FrameQueue& in, FilteredQueue& out);
    void Run();
    // The end of the last picture of the input taken in, on the input's clock from its start (0
    // before any), held pictures left out: after Run(), how much of the input's pictures it read.
    int64_t ReadMicros() const;

private:
    void Feed(FrameItem& item);
    void HoldPictureAlong(int64_t soundReachedMicros);
    void Pull();
    int64_t EndMicros() const;
    int64_t EndOfLastSlot() const;

    StreamParts& parts_;
    FrameQueue& in_;
    FilteredQueue& out_;
    const AVRational encoderTimeBase_;
    FramePtr lastPicture_;  // the picture last fed, to hold on screen
    int64_t endPts_ = AV_NOPTS_VALUE;  // end of the last picture fed, input clock
    int64_t readEndPts_ = AV_NOPTS_VALUE;  // the same, of the input's own pictures alone
    int64_t lastFedPts_ = AV_NOPTS_VALUE;  // start of the latest picture fed, input clock
    int64_t soundReachedMicros_ = 0;
    int64_t lastPts_ = AV_NOPTS_VALUE;  // of the last picture handed on, encoder clock
    bool held_ = false;  // stood still while the sound went on
    GuardedFrames guarded_;
};

}  // namespace vtrans
