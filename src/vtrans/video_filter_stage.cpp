#include "video_filter_stage.h"

#include <algorithm>

#include "filter_sink.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/imgutils.h>
}

namespace vtrans {

namespace {

// Sound this far ahead of the last picture means the pictures have stopped
// (a short video track, or one that no longer decodes); ordinary
// interleaving never lags this much.
constexpr int64_t PictureLagMicros = 5 * 1000000LL;

}  // namespace

VideoFilterStage::VideoFilterStage(StreamParts& parts, bool tolerant, FrameQueue& in, FilteredQueue& out)
    : parts_(parts), in_(in), out_(out), encoderTimeBase_(parts.encoder->time_base),
      guarded_(GuardOnStreamClock(parts), tolerant)
{}

void VideoFilterStage::Run()
{
    const auto feedOne = [this](FrameItem& picture) { Feed(picture); };
    while (auto item = in_.Pop()) {
        if (item->frame)
            guarded_.Admit(std::move(*item), feedOne);
        else
            HoldPictureAlong(item->soundReachedMicros);
    }
    if (in_.Stopped()) throw Stopped{};
    guarded_.Finish(feedOne);
    // Closing at the end of the last picture lets the rate filter show that
    // picture for its whole duration; a held picture lasts as long as the sound.
    int64_t end = endPts_ == AV_NOPTS_VALUE ? 0 : endPts_;
    if (held_) end = std::max(end, av_rescale_q(soundReachedMicros_, AV_TIME_BASE_Q, parts_.inputTimeBase));
    end = std::max(end, EndOfLastSlot());
    if (av_buffersrc_close(parts_.videoChain.source, end, AV_BUFFERSRC_FLAG_PUSH) >= 0) Pull();
    out_.ProducerDone();
}

void VideoFilterStage::Feed(FrameItem& item)
{
    if (!lastPicture_) lastPicture_ = NewFrame();
    av_frame_unref(lastPicture_.get());
    av_frame_ref(lastPicture_.get(), item.frame.get());
    if (endPts_ == AV_NOPTS_VALUE || item.endPts > endPts_) endPts_ = item.endPts;
    if (lastFedPts_ == AV_NOPTS_VALUE || item.frame->pts > lastFedPts_) lastFedPts_ = item.frame->pts;
    if (readEndPts_ == AV_NOPTS_VALUE || item.endPts > readEndPts_) readEndPts_ = item.endPts;
    if (av_buffersrc_add_frame_flags(parts_.videoChain.source, item.frame.get(), 0) < 0)
        throw Failure{"cannot filter the input"};
    Pull();
}

// The rate filter shows a picture at the slot nearest its time, but only slots that begin before
// the input ends: a last picture shorter than half a slot (the last of a slide show, at a rate
// below one picture a second) would be left out, though its slot is its own.
int64_t VideoFilterStage::EndOfLastSlot() const
{
    if (parts_.videoPlan.pictureTimes || lastFedPts_ == AV_NOPTS_VALUE) return 0;
    const AVRational slot = av_inv_q(parts_.videoPlan.frameRate);
    const int64_t lastSlot = av_rescale_q_rnd(lastFedPts_, parts_.inputTimeBase, slot, AV_ROUND_NEAR_INF);
    // Half a slot past the last picture's own, which the filter rounds up to the slot after it.
    return av_rescale_q_rnd(2 * lastSlot + 1, AVRational{slot.num, 2 * slot.den}, parts_.inputTimeBase, AV_ROUND_UP);
}

int64_t VideoFilterStage::EndMicros() const
{
    if (endPts_ == AV_NOPTS_VALUE) return 0;
    return av_rescale_q(endPts_, parts_.inputTimeBase, AV_TIME_BASE_Q);
}

int64_t VideoFilterStage::ReadMicros() const
{
    if (readEndPts_ == AV_NOPTS_VALUE) return 0;
    return av_rescale_q(readEndPts_, parts_.inputTimeBase, AV_TIME_BASE_Q);
}

// When the pictures stop while the sound goes on, the last picture (or
// black, when none ever decoded) stays on screen: the output keeps both
// tracks the same length, and its frame count keeps moving, which is what
// the window's stall watchdog watches.
void VideoFilterStage::HoldPictureAlong(int64_t soundReachedMicros)
{
    soundReachedMicros_ = std::max(soundReachedMicros_, soundReachedMicros);
    if (soundReachedMicros_ - EndMicros() < PictureLagMicros) return;

    FramePtr still = NewFrame();
    if (lastPicture_ && lastPicture_->buf[0]) {
        av_frame_ref(still.get(), lastPicture_.get());
    } else {
        const VideoSource& source = parts_.videoSource;
        still->format = source.pixFmt != AV_PIX_FMT_NONE ? source.pixFmt : AV_PIX_FMT_YUV420P;
        still->width = source.width;
        still->height = source.height;
        if (av_frame_get_buffer(still.get(), 0) < 0) throw Failure{"out of memory"};
        ptrdiff_t linesizes[4] = {};
        for (int i = 0; i < 4; ++i) linesizes[i] = still->linesize[i];
        av_image_fill_black(still->data, linesizes, static_cast<AVPixelFormat>(still->format), AVCOL_RANGE_MPEG,
                            still->width, still->height);
    }
    still->pts = av_rescale_q(soundReachedMicros_ - PictureLagMicros / 5, AV_TIME_BASE_Q, parts_.inputTimeBase);
    endPts_ = still->pts + 1;
    held_ = true;
    if (av_buffersrc_add_frame_flags(parts_.videoChain.source, still.get(), 0) < 0)
        throw Failure{"cannot filter the input"};
    Pull();
}

void VideoFilterStage::Pull()
{
    AVFilterContext* sink = parts_.videoChain.sink;
    const AVRational sinkTimeBase = av_buffersink_get_time_base(sink);
    DrainSink(sink, [&](FramePtr filtered) {
        if (filtered->pts != AV_NOPTS_VALUE)
            filtered->pts = av_rescale_q(filtered->pts, sinkTimeBase, encoderTimeBase_);
        // Without the rate filter nothing else keeps a picture that steps back, or lands on the
        // tick of the one before, from reaching the encoder, which refuses it.
        if (parts_.videoPlan.pictureTimes && filtered->pts != AV_NOPTS_VALUE) {
            if (lastPts_ != AV_NOPTS_VALUE && filtered->pts <= lastPts_) return;
            lastPts_ = filtered->pts;
        }
        filtered->pict_type = AV_PICTURE_TYPE_NONE;
        HandOn(out_, std::move(filtered));
    });
}

}  // namespace vtrans
