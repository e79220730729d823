#include "frame_rate_probe.h"

#include <algorithm>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

namespace vtrans {

namespace {
constexpr int kWantedPictures = 120;
constexpr int kPacketLimit = 2000;   // gives up on a stream that hardly appears
constexpr size_t kFewestPictures = 10;
}  // namespace

double measuredFrameRate(const AVFormatContext* input, int streamIndex) {
    // Only a local file can be opened a second time without side effects.
    if (!input || !input->pb || !(input->pb->seekable & AVIO_SEEKABLE_NORMAL) || !input->url ||
        !input->iformat || streamIndex < 0)
        return 0;
    AVFormatContext* ctx = avformat_alloc_context();
    if (!ctx) return 0;
    ctx->interrupt_callback = input->interrupt_callback;
    if (avformat_open_input(&ctx, input->url, input->iformat, nullptr) < 0) return 0;

    std::vector<int64_t> stamps;
    AVRational timeBase{0, 1};
    if (static_cast<unsigned>(streamIndex) < ctx->nb_streams &&
        ctx->streams[streamIndex]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
        timeBase = ctx->streams[streamIndex]->time_base;
        AVPacket* packet = av_packet_alloc();
        for (int read = 0; packet && read < kPacketLimit && stamps.size() < kWantedPictures; ++read) {
            if (av_read_frame(ctx, packet) < 0) break;
            const int64_t stamp = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (packet->stream_index == streamIndex && stamp != AV_NOPTS_VALUE) stamps.push_back(stamp);
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
    }
    avformat_close_input(&ctx);

    // Pictures may arrive out of display order; the span of their times counts.
    std::sort(stamps.begin(), stamps.end());
    stamps.erase(std::unique(stamps.begin(), stamps.end()), stamps.end());
    if (stamps.size() < kFewestPictures || timeBase.num <= 0 || timeBase.den <= 0) return 0;
    const double span = static_cast<double>(stamps.back() - stamps.front()) * av_q2d(timeBase);
    return span > 0 ? static_cast<double>(stamps.size() - 1) / span : 0;
}

}  // namespace vtrans
