#include "stream_pipeline.h"

namespace vtrans {

namespace {

// Enough to ride out a packet or frame that takes a stage longer than the
// rest, few enough that decoded pictures do not pile up in memory.
constexpr size_t PacketsQueued = 8;
constexpr size_t FramesQueued = 2;
// Sound frames are small: a longer queue lets the stages hand them on in bursts instead of waking
// each other for every frame.
constexpr size_t SoundFramesQueued = 32;

}  // namespace

StreamPipeline::StreamPipeline(std::unique_ptr<StreamParts> parts)
    : parts_(std::move(parts)), packets_(PacketsQueued), frames_(parts_->video ? FramesQueued : SoundFramesQueued),
      filtered_(parts_->video ? FramesQueued : SoundFramesQueued)
{}

void StreamPipeline::Start(StageThreads& threads, RunControl& control, bool tolerant, int64_t inputStartMicros,
                           EncodedQueue& encoded, ProgressBoard& board)
{
    control.OnStop([this] {
        packets_.Stop();
        frames_.Stop();
        filtered_.Stop();
    });
    StreamParts& parts = *parts_;
    decoder_ = std::make_unique<DecoderStage>(parts, tolerant, inputStartMicros, packets_, frames_);
    encoder_ = std::make_unique<EncoderStage>(parts, filtered_, encoded, board);
    threads.Start([this] { decoder_->Run(); });
    if (parts.video) {
        videoFilter_ = std::make_unique<VideoFilterStage>(parts, tolerant, frames_, filtered_);
        threads.Start([this] { videoFilter_->Run(); });
    } else {
        audioFilter_ = std::make_unique<AudioFilterStage>(parts, tolerant, frames_, filtered_);
        threads.Start([this] { audioFilter_->Run(); });
    }
    threads.Start([this] { encoder_->Run(); });
}

}  // namespace vtrans
