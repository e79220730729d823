/*
 * Decodes one stream's packets and passes the frames on with times counted from the start of the
 * input. Run feeds each packet to Decode, which empties the decoder after every send, and Stamped
 * gives each frame its time. Items without a packet go on as frameless items in their place in the
 * order, carrying how far the sound has reached.
 */
#include "decoder_stage.h"

#include <algorithm>

namespace vtrans {

DecoderStage::DecoderStage(StreamParts& parts, bool tolerant, int64_t inputStartMicros, PacketQueue& in,
                           FrameQueue& out)
    : parts_(parts), tolerant_(tolerant), in_(in), out_(out)
{
    // Without a known start time startPts_ keeps its initial value.
    if (inputStartMicros != AV_NOPTS_VALUE)
        startPts_ = av_rescale_q(inputStartMicros, AV_TIME_BASE_Q, parts.inputTimeBase);
}

void DecoderStage::Run()
{
    while (auto item = in_.Pop()) {
        if (item->packet)
            Decode(item->packet.get());
        else
            HandOn(out_, FrameItem{nullptr, AV_NOPTS_VALUE, item->soundReachedMicros});
    }
    // A stopped queue also ends the loop, and must not lead to the flush and the normal end of
    // stream.
    if (in_.Stopped()) throw Stopped{};
    Decode(nullptr);  // what the decoder still holds
    out_.ProducerDone();
}

void DecoderStage::Decode(const AVPacket* packet)
{
    AVCodecContext* decoder = parts_.decoder.get();
    int rc = avcodec_send_packet(decoder, packet);
    if (rc < 0 && rc != AVERROR_EOF && rc != AVERROR(EAGAIN)) {
        NoteDamage(tolerant_, "undecodable data");
        return;
    }
    for (;;) {
        // A frame left unfilled by the last call is used again; one handed on leaves spare_ empty,
        // so a new one is made.
        if (!spare_) spare_ = NewFrame();
        rc = avcodec_receive_frame(decoder, spare_.get());
        // The decoder either wants another packet or, after the null packet, has nothing left.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
        if (rc < 0) {
            NoteDamage(tolerant_, "undecodable data");
            return;
        }
        if (spare_->decode_error_flags || (spare_->flags & AV_FRAME_FLAG_CORRUPT))
            NoteDamage(tolerant_, "undecodable data");
        if (!parts_.video && spare_->sample_rate > 0)
            soundSeconds_ += static_cast<double>(spare_->nb_samples) / spare_->sample_rate;
        HandOn(out_, Stamped(std::move(spare_)));
    }
}

FrameItem DecoderStage::Stamped(FramePtr frame)
{
    const AVRational tb = parts_.inputTimeBase;
    const int64_t guessed = frame->best_effort_timestamp == AV_NOPTS_VALUE
        ? AV_NOPTS_VALUE
        : av_rescale_q(frame->best_effort_timestamp, parts_.streamTimeBase, tb);
    // A frame without a time of its own takes the place predicted from the frame before it, or 0
    // at the start.
    int64_t pts = guessed;
    if (pts == AV_NOPTS_VALUE) pts = nextInputPts_;
    if (pts == AV_NOPTS_VALUE) pts = 0;
    // nextInputPts_ stays on the unshifted clock; shifting it as well would take the start off
    // twice.
    pts -= startPts_;
    frame->pts = pts;
    // A sound frame lasts as long as its samples: a packet's duration covers every frame decoded
    // from it.
    const int64_t step = std::max<int64_t>(
        1,
        parts_.video ? av_rescale_q(1, av_inv_q(parts_.videoPlan.frameRate), tb)
                     : av_rescale_q(frame->nb_samples, AVRational{1, std::max(frame->sample_rate, 1)}, tb));
    // In milliseconds at 25 pictures a second, a frame at 1000 with a start of 1000 is stamped 0
    // and predicts 1040, so an untimed successor is stamped 40.
    nextInputPts_ =
        guessed != AV_NOPTS_VALUE ? guessed + step : (nextInputPts_ == AV_NOPTS_VALUE ? 0 : nextInputPts_) + step;
    const int64_t length = parts_.video && frame->pkt_duration > 0 ? frame->pkt_duration : step;
    return FrameItem{std::move(frame), pts + length};
}

}  // namespace vtrans
