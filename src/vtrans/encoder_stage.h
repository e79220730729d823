// A stream's encoder as a stage: filtered frames in, packets on the output
// stream's clock out to the muxer.
#pragma once

#include <cstdint>

#include "progress_board.h"
#include "stage_items.h"
#include "stream_setup.h"

namespace vtrans {

class EncoderStage {
public:
    // After the output's header is written: the muxer may have chosen the
    // output stream's time base.
    EncoderStage(StreamParts& parts, FilteredQueue& in, EncodedQueue& out, ProgressBoard& board);
    void Run();
    int64_t FramesEncoded() const { return framesEncoded_; }  // once Run() has returned

private:
    void Encode(const AVFrame* frame);

    StreamParts& parts_;
    FilteredQueue& in_;
    EncodedQueue& out_;
    ProgressBoard& board_;
    const AVRational outputTimeBase_;
    const int outputIndex_;
    int64_t framesEncoded_ = 0;
    PacketPtr spare_;
};

}  // namespace vtrans
