/*
 * Runs decoded sound through the filter chain and restamps what comes out by counting samples. Run
 * takes frames from the input queue and passes them through the guard, which calls Feed; Feed
 * rebuilds the chain if the format changed, pushes the frame in and lets Pull empty the sink into
 * the output queue. The output counters outlive a rebuilt chain, so the stamps run on across a
 * change.
 */
#include "audio_filter_stage.h"

#include <algorithm>

#include "filter_sink.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

namespace vtrans {

AudioFilterStage::AudioFilterStage(StreamParts& parts, bool tolerant, FrameQueue& in, FilteredQueue& out)
    : parts_(parts), in_(in), out_(out), encoderTimeBase_(parts.encoder->time_base),
      guarded_(GuardOnStreamClock(parts), tolerant)
{}

void AudioFilterStage::Run()
{
    const auto feedOne = [this](FrameItem& frame) { Feed(frame); };
    // Items without a frame carry no sound and are passed over.
    while (auto item = in_.Pop())
        if (item->frame) guarded_.Admit(std::move(*item), feedOne);
    // Pop returns nothing both at a stop and at the normal end, so the two are told apart here,
    // before the final flush.
    if (in_.Stopped()) throw Stopped{};
    guarded_.Finish(feedOne);
    const int64_t end = endPts_ == AV_NOPTS_VALUE ? 0 : endPts_;
    // Closing the source at the end of the last frame makes the chain release what it still holds,
    // which Pull must collect before the consumer is told the stream is over.
    if (av_buffersrc_close(parts_.audioChain.source, end, AV_BUFFERSRC_FLAG_PUSH) >= 0) Pull();
    out_.ProducerDone();
}

void AudioFilterStage::Feed(FrameItem& item)
{
    FollowChange(*item.frame);
    if (endPts_ == AV_NOPTS_VALUE || item.endPts > endPts_) endPts_ = item.endPts;
    if (av_buffersrc_add_frame_flags(parts_.audioChain.source, item.frame.get(), 0) < 0)
        throw Failure{"cannot filter the input"};
    Pull();
}

// Sound whose rate, format or channels change midway (joined recordings, or
// a damaged header read as another mode) gets a chain built for it; what
// the old chain still holds is drained first.
void AudioFilterStage::FollowChange(const AVFrame& frame)
{
    const AudioSource& current = parts_.audioSource;
    if (frame.sample_rate == current.sampleRate && frame.format == current.sampleFmt &&
        av_channel_layout_compare(&frame.ch_layout, &current.layout) == 0)
        return;
    if (av_buffersrc_close(parts_.audioChain.source, frame.pts, AV_BUFFERSRC_FLAG_PUSH) >= 0) Pull();
    AudioSource source;
    source.sampleRate = frame.sample_rate;
    source.sampleFmt = static_cast<AVSampleFormat>(frame.format);
    source.layout = frame.ch_layout;  // borrowed: the chain keeps a copy
    source.timeBase = parts_.inputTimeBase;
    if (source.sampleRate <= 0 || !BuildAudioFilters(parts_, source)) throw Failure{"cannot filter the input"};
}

void AudioFilterStage::Pull()
{
    // Looked up on each call, because FollowChange can have replaced the chain since the last one.
    AVFilterContext* sink = parts_.audioChain.sink;
    const AVRational sinkTimeBase = av_buffersink_get_time_base(sink);
    DrainSink(sink, [&](FramePtr filtered) {
        // Only the first frame's own time counts, and a negative one becomes 0.
        if (framesOut_ == 0 && nextPts_ == 0 && filtered->pts != AV_NOPTS_VALUE)
            nextPts_ = std::max<int64_t>(0, av_rescale_q(filtered->pts, sinkTimeBase, encoderTimeBase_));
        filtered->pts = nextPts_;
        // Adding samples to a timestamp needs an encoder time base of one over the sample rate.
        // Frames of 1024 samples starting at 0 get 0, 1024, 2048.
        nextPts_ += filtered->nb_samples;
        ++framesOut_;
        HandOn(out_, std::move(filtered));
    });
}

}  // namespace vtrans
