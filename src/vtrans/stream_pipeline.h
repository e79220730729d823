// One stream's conversion while it runs: decoder, filter chain and encoder,
// each a stage on a thread of its own, joined by small queues.
#pragma once

#include <memory>

#include "audio_filter_stage.h"
#include "decoder_stage.h"
#include "encoder_stage.h"
#include "progress_board.h"
#include "stage_threads.h"
#include "stream_setup.h"
#include "video_filter_stage.h"

namespace vtrans {

class StreamPipeline {
public:
    explicit StreamPipeline(std::unique_ptr<StreamParts> parts);

    StreamParts& parts() { return *parts_; }
    // Where the input hands this stream's packets.
    PacketQueue& packets() { return packets_; }

    // Once the output's header is written.
    void start(StageThreads& threads, RunControl& control, bool tolerant, int64_t inputStartMicros,
               EncodedQueue& encoded, ProgressBoard& board);
    // Once every stage has ended.
    int64_t framesEncoded() const { return encoder_ ? encoder_->framesEncoded() : 0; }
    double soundDecodedSeconds() const { return decoder_ && !parts_->video ? decoder_->soundSeconds() : 0; }
    double pictureReadSeconds() const
    {
        return videoFilter_ ? static_cast<double>(videoFilter_->readMicros()) / 1e6 : 0;
    }

private:
    std::unique_ptr<StreamParts> parts_;
    PacketQueue packets_;
    FrameQueue frames_;
    FilteredQueue filtered_;
    std::unique_ptr<DecoderStage> decoder_;
    std::unique_ptr<VideoFilterStage> videoFilter_;
    std::unique_ptr<AudioFilterStage> audioFilter_;
    std::unique_ptr<EncoderStage> encoder_;
};

}  // namespace vtrans
