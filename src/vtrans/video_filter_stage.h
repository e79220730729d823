// A picture stream's filter chain as a stage: decoded pictures in, pictures
// of the output's size, format and rate out, stamped on the encoder's clock.
#pragma once

#include <cstdint>

#include "stage_items.h"
#include "stream_setup.h"
#include "timestamp_guard.h"

namespace vtrans {

class VideoFilterStage {
public:
    VideoFilterStage(StreamParts& parts, bool tolerant, FrameQueue& in, FilteredQueue& out);
    void run();

private:
    void admit(FrameItem item);
    void feed(FrameItem& item, int64_t shift);
    void holdPictureAlong(int64_t soundReachedMicros);
    void pull();
    int64_t endMicros() const;

    StreamParts& parts_;
    const bool tolerant_;
    FrameQueue& in_;
    FilteredQueue& out_;
    const AVRational encoderTimeBase_;
    FramePtr lastPicture_;                 // the picture last fed, to hold on screen
    int64_t endPts_ = AV_NOPTS_VALUE;      // end of the last picture fed, input clock
    int64_t soundReachedMicros_ = 0;
    bool held_ = false;                    // stood still while the sound went on
    TimestampGuard guard_;
    FrameItem onHold_;                     // a picture the guard holds until the next one
    bool jumpNoted_ = false;
};

}  // namespace vtrans
