// A stream's decoder as a stage: packets in, frames stamped on the input
// stream's clock out.
#pragma once

#include <cstdint>

#include "stage_items.h"
#include "stream_setup.h"

namespace vtrans {

class DecoderStage {
public:
    // inputStartMicros: the input's start time (AV_NOPTS_VALUE when unknown);
    // the outputs start at zero like the input's own clock does.
    DecoderStage(StreamParts& parts, bool tolerant, int64_t inputStartMicros, PacketQueue& in, FrameQueue& out);
    void Run();
    // After Run(): the length of the sound decoded, by its samples.
    double SoundSeconds() const { return soundSeconds_; }

private:
    void Decode(const AVPacket* packet);
    FrameItem Stamped(FramePtr frame);

    StreamParts& parts_;
    const bool tolerant_;
    PacketQueue& in_;
    FrameQueue& out_;
    int64_t startPts_ = 0;
    int64_t nextInputPts_ = AV_NOPTS_VALUE;  // fills in missing decoder timestamps
    FramePtr spare_;
    double soundSeconds_ = 0;
};

}  // namespace vtrans
