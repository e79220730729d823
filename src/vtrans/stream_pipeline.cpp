#include "stream_pipeline.h"

namespace vtrans {

namespace {

// Enough to ride out a packet or frame that takes a stage longer than the
// rest, few enough that decoded pictures do not pile up in memory.
constexpr size_t kPacketsQueued = 8;
constexpr size_t kFramesQueued = 2;
// Sound frames are small: a longer queue lets the stages hand them on in bursts instead of waking
// each other for every frame.
constexpr size_t kSoundFramesQueued = 32;

}  // namespace

StreamPipeline::StreamPipeline(std::unique_ptr<StreamParts> parts)
    : parts_(std::move(parts)), packets_(kPacketsQueued), frames_(parts_->video ? kFramesQueued : kSoundFramesQueued),
      filtered_(parts_->video ? kFramesQueued : kSoundFramesQueued)
{}

void StreamPipeline::start(StageThreads& threads, RunControl& control, bool tolerant, int64_t inputStartMicros,
                           EncodedQueue& encoded, ProgressBoard& board)
{
    control.onStop([this] {
        packets_.stop();
        frames_.stop();
        filtered_.stop();
    });
    StreamParts& parts = *parts_;
    decoder_ = std::make_unique<DecoderStage>(parts, tolerant, inputStartMicros, packets_, frames_);
    encoder_ = std::make_unique<EncoderStage>(parts, filtered_, encoded, board);
    threads.start([this] { decoder_->run(); });
    if (parts.video) {
        videoFilter_ = std::make_unique<VideoFilterStage>(parts, tolerant, frames_, filtered_);
        threads.start([this] { videoFilter_->run(); });
    } else {
        audioFilter_ = std::make_unique<AudioFilterStage>(parts, tolerant, frames_, filtered_);
        threads.start([this] { audioFilter_->run(); });
    }
    threads.start([this] { encoder_->run(); });
}

}  // namespace vtrans
