/*
 * Takes one picture from the input and writes it as a PNG file. WriteStillPicture drives the steps
 * in order: it seeks, decodes up to the wanted moment, passes that picture through the stream's
 * filter chain, converts it to RGB, encodes it and writes the bytes. The decoder and the chain
 * belong to the caller's StreamParts and are used up on the way: the decoder may be drained, and
 * the chain's source is closed after one picture. Failures leave as a Failure with the text to
 * report.
 */
#include "still_picture.h"

#include <algorithm>
#include <cstdint>

#include "av_handles.h"
#include "failure.h"
#include "interrupt.h"
#include "os.h"
#include "printed_lines.h"
#include "stream_setup.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace vtrans {

namespace {

const char FilterFailureText[] = "cannot set up the video filters";

// The stream's clock at `seconds` after the stream's start.
int64_t StreamTimeAt(const AVStream* stream, double seconds)
{
    // Timestamps need not begin at zero. With a start of 9000 on a 1/90000 clock, 2.5 seconds
    // becomes 225000 ticks and the result is 234000.
    const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    return start + av_rescale_q(static_cast<int64_t>(seconds * 1e6), AV_TIME_BASE_Q, stream->time_base);
}

// The first picture at or after `target`, or the last one when the input ends before it; null when
// the input gives none. A packet the decoder refuses is passed over: one good picture is enough.
FramePtr DecodePictureAt(AVFormatContext* input, StreamParts& parts, int64_t target)
{
    AVCodecContext* decoder = parts.decoder.get();
    PacketPtr packet = NewPacket();
    FramePtr frame = NewFrame();
    FramePtr latest;
    // Drains the decoder, keeping the newest picture in `latest`. False means the decoder has
    // nothing more to give for now, so the loop feeds it again.
    auto reachedTarget = [&] {
        while (avcodec_receive_frame(decoder, frame.get()) >= 0) {
            const int64_t at = frame->best_effort_timestamp;
            latest = std::move(frame);
            frame = NewFrame();
            // A picture without a timestamp cannot end the search, but it stays in `latest` as a
            // fallback.
            if (at != AV_NOPTS_VALUE && at >= target) return true;
        }
        return false;
    };
    for (bool inputEnded = false; !inputEnded;) {
        // Checked once per packet, so a long decode towards a far target can still be interrupted.
        if (PendingInterrupt()) throw Failure{InterruptedText(PendingInterrupt())};
        if (av_read_frame(input, packet.get()) < 0) {
            inputEnded = true;
            // A null packet puts the decoder into draining, so the pictures it still holds back
            // come out in the last reachedTarget call.
            avcodec_send_packet(decoder, nullptr);
        } else {
            if (packet->stream_index == parts.inputIndex) avcodec_send_packet(decoder, packet.get());
            av_packet_unref(packet.get());
        }
        if (reachedTarget()) break;
    }
    return latest;
}

// The picture through the chain the conversion would send it through.
FramePtr Framed(StreamParts& parts, AVFrame* picture)
{
    picture->pts = picture->best_effort_timestamp != AV_NOPTS_VALUE ? picture->best_effort_timestamp : 0;
    VideoChain& chain = parts.videoChain;
    // The input ends one picture later, so a rate filter has a picture's time to fill.
    const AVRational clock = parts.videoSource.timeBase;
    // At 25 pictures a second on a 1/1000 clock a picture lasts 40 ticks, so one at 2000 ends at
    // 2040. The minimum of 1 keeps the end after the start on a clock too coarse for the rate.
    const int64_t end =
        picture->pts + std::max<int64_t>(1, av_rescale_q(1, av_inv_q(parts.videoPlan.frameRate), clock));
    // KEEP_REF leaves the caller's picture intact; WriteStillPicture reads its size afterwards.
    // Closing the source makes filters that wait for a next picture release this one.
    if (av_buffersrc_add_frame_flags(chain.source, picture, AV_BUFFERSRC_FLAG_KEEP_REF) < 0 ||
        av_buffersrc_close(chain.source, end, AV_BUFFERSRC_FLAG_PUSH) < 0)
        throw Failure{FilterFailureText};
    FramePtr framed = NewFrame();
    if (av_buffersink_get_frame(chain.sink, framed.get()) < 0) throw Failure{FilterFailureText};
    return framed;
}

FramePtr AsRgb(const AVFrame* framed)
{
    FramePtr rgb = NewFrame();
    // Format and size must be set before av_frame_get_buffer, which works out the allocation from
    // them.
    rgb->format = AV_PIX_FMT_RGB24;
    rgb->width = framed->width;
    rgb->height = framed->height;
    if (av_frame_get_buffer(rgb.get(), 0) < 0) throw Failure{"out of memory"};
    // Both sides have the same size, so only the pixel format changes here; scaling was the
    // chain's work.
    SwsContext* convert =
        sws_getContext(framed->width, framed->height, static_cast<AVPixelFormat>(framed->format), rgb->width,
                       rgb->height, AV_PIX_FMT_RGB24, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!convert) throw Failure{FilterFailureText};
    sws_scale(convert, framed->data, framed->linesize, 0, framed->height, rgb->data, rgb->linesize);
    sws_freeContext(convert);
    return rgb;
}

// The picture coded as PNG, its sample aspect stated in the file.
PacketPtr PngOf(const AVFrame* rgb, AVRational sampleAspect)
{
    const AVCodec* png = avcodec_find_encoder(AV_CODEC_ID_PNG);
    CodecContextPtr encoder(png ? avcodec_alloc_context3(png) : nullptr);
    if (!encoder) throw Failure{"cannot set up the picture encoder"};
    encoder->width = rgb->width;
    encoder->height = rgb->height;
    encoder->pix_fmt = AV_PIX_FMT_RGB24;
    // A video encoder does not open without a time base; for a single picture its value has no
    // effect on the image.
    encoder->time_base = AVRational{1, 25};
    encoder->sample_aspect_ratio = sampleAspect;
    PacketPtr packet = NewPacket();
    if (avcodec_open2(encoder.get(), png, nullptr) < 0 || avcodec_send_frame(encoder.get(), rgb) < 0 ||
        avcodec_receive_packet(encoder.get(), packet.get()) < 0)
        throw Failure{"cannot set up the picture encoder"};
    return packet;
}

void WriteFile(const std::string& path, const AVPacket& packet)
{
    AVIOContext* file = nullptr;
    int rc = avio_open2(&file, path.c_str(), AVIO_FLAG_WRITE, nullptr, nullptr);
    if (rc < 0) throw Failure{WriteFailureText(rc)};
    avio_write(file, packet.data, packet.size);
    avio_flush(file);
    // Read before the close, which frees the context. An earlier write error takes precedence over
    // the result of closing, but the file is closed either way.
    rc = file->error;
    if (const int closed = avio_closep(&file); rc >= 0) rc = closed;
    if (rc < 0) {
        // Reached only once the file was opened, so a path that could not be opened is left alone.
        os::RemoveFile(path.c_str());
        throw Failure{WriteFailureText(rc)};
    }
}

}  // namespace

StillFacts WriteStillPicture(AVFormatContext* input, StreamParts& parts, double seconds, const std::string& path)
{
    AVStream* stream = input->streams[parts.inputIndex];
    // On the stream's own clock, as both the seek and the comparison in DecodePictureAt need it.
    const int64_t target = StreamTimeAt(stream, seconds);
    // Back to the key picture before the moment, so only the pictures from there are decoded. An
    // input that cannot seek is read from its start.
    if (seconds > 0 && av_seek_frame(input, parts.inputIndex, target, AVSEEK_FLAG_BACKWARD) >= 0)
        avcodec_flush_buffers(parts.decoder.get());
    FramePtr picture = DecodePictureAt(input, parts, target);
    if (!picture) throw Failure{"cannot decode the input"};

    const FramePtr framed = Framed(parts, picture.get());
    AVRational sampleAspect = av_buffersink_get_sample_aspect_ratio(parts.videoChain.sink);
    // An unknown aspect, such as 0/1, counts as square pixels, which also keeps zeros out of the
    // reduction below.
    if (sampleAspect.num <= 0 || sampleAspect.den <= 0) sampleAspect = AVRational{1, 1};
    const PacketPtr png = PngOf(AsRgb(framed.get()).get(), sampleAspect);
    WriteFile(path, *png);

    StillFacts facts;
    facts.frameWidth = framed->width;
    facts.frameHeight = framed->height;
    facts.pictureWidth = parts.videoPlan.pictureWidth;
    facts.pictureHeight = parts.videoPlan.pictureHeight;
    facts.sourceWidth = picture->width;
    facts.sourceHeight = picture->height;
    // Display aspect is the frame size times the sample aspect: 720x576 at 16:15 gives 11520:8640,
    // reduced to 4:3. The products are made in 64 bits so they cannot overflow, and terms that
    // stay above 10000 are approximated.
    av_reduce(&facts.aspectNum, &facts.aspectDen, static_cast<int64_t>(framed->width) * sampleAspect.num,
              static_cast<int64_t>(framed->height) * sampleAspect.den, 10000);
    return facts;
}

std::string StillLine(const StillFacts& facts)
{
    return "Still: " + std::to_string(facts.frameWidth) + "x" + std::to_string(facts.frameHeight) + ", picture " +
        std::to_string(facts.pictureWidth) + "x" + std::to_string(facts.pictureHeight) + ", aspect " +
        std::to_string(facts.aspectNum) + ":" + std::to_string(facts.aspectDen) + ", source " +
        std::to_string(facts.sourceWidth) + "x" + std::to_string(facts.sourceHeight);
}

}  // namespace vtrans
