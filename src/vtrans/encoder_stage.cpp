/*
 * Feeds frames from the input queue to the encoder one at a time and, after each, takes out every
 * packet that is ready, so the encoder has room for the next frame. When the input ends, a null
 * frame flushes the encoder, and only then is the output queue told that no more will come.
 * Progress figures go to the shared board along the way.
 */
#include "encoder_stage.h"

#include <algorithm>

extern "C" {
#include <libavformat/avformat.h>
}

namespace vtrans {

EncoderStage::EncoderStage(StreamParts& parts, FilteredQueue& in, EncodedQueue& out, ProgressBoard& board)
    : parts_(parts), in_(in), out_(out), board_(board), outputTimeBase_(parts.outStream->time_base),
      outputIndex_(parts.outStream->index)
{}

void EncoderStage::Run()
{
    while (auto frame = in_.Pop()) Encode(frame->get());
    // The loop also ends on a stop; leaving here skips the flush and the end mark.
    if (in_.Stopped()) throw Stopped{};
    Encode(nullptr);  // what the encoder still holds
    out_.ProducerDone();
}

void EncoderStage::Encode(const AVFrame* frame)
{
    AVCodecContext* encoder = parts_.encoder.get();
    int rc = avcodec_send_frame(encoder, frame);
    if (rc < 0 && rc != AVERROR_EOF) throw Failure{"cannot encode the output"};
    if (frame) {
        ++framesEncoded_;
        if (parts_.video) board_.videoFrames.fetch_add(1, std::memory_order_relaxed);
    }
    for (;;) {
        // A packet left unfilled by the previous call is reused; one handed on was moved away and
        // needs replacing.
        if (!spare_) spare_ = NewPacket();
        AVPacket* packet = spare_.get();
        rc = avcodec_receive_packet(encoder, packet);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
        if (rc < 0) throw Failure{"cannot encode the output"};
        if (parts_.video) {
            size_t size = 0;
            const uint8_t* stats = av_packet_get_side_data(packet, AV_PKT_DATA_QUALITY_STATS, &size);
            // The first four bytes hold the quality, lowest byte first, in lambda units; dividing
            // brings it back to the quantiser scale.
            if (stats && size >= 4)
                board_.quality.store((stats[0] | stats[1] << 8 | stats[2] << 16 | stats[3] << 24) /
                                         static_cast<double>(FF_QP2LAMBDA),
                                     std::memory_order_relaxed);
        }
        // Must be read before the rescaling below, while the times still count in the encoder's
        // time base: pts 50 with duration 1 at 1/25 is 2.04 seconds.
        const int64_t end = (packet->pts != AV_NOPTS_VALUE ? packet->pts : 0) + packet->duration;
        board_.RaiseWrittenSeconds(static_cast<double>(end) * av_q2d(encoder->time_base));
        av_packet_rescale_ts(packet, encoder->time_base, outputTimeBase_);
        packet->stream_index = outputIndex_;
        HandOn(out_, std::move(spare_));
    }
}

}  // namespace vtrans
