#include "frame_rate_probe.h"

#include <algorithm>
#include <cstdlib>
#include <cstddef>
#include <utility>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/time.h>
}

namespace vtrans {

namespace {
constexpr int WantedPictures = 120;
constexpr int PacketLimit = 2000;  // gives up on a stream that hardly appears
// A slide show has few pictures in the seconds the probe reads.
constexpr size_t FewestPictures = 5;
constexpr int64_t StampRoundingUnits = 1;
constexpr int64_t TypicalStepShare = 50;  // steps within 2 % of the typical one are the same
// The measurement is worth a moment, no more: a short clip followed by gigabytes of damage would
// otherwise be scanned to its end before the conversion even starts.
constexpr int64_t ProbeMicros = 3 * 1000000LL;

// The probe's own time limit, on top of whatever ends the run (a signal, another stage's failure).
struct ProbeLimit {
    AVIOInterruptCB run;
    int64_t untilMicros;
};

int ProbeInterrupted(void* opaque)
{
    const auto* limit = static_cast<const ProbeLimit*>(opaque);
    if (av_gettime_relative() > limit->untilMicros) return 1;
    return limit->run.callback ? limit->run.callback(limit->run.opaque) : 0;
}

}  // namespace

double MeasuredFrameRate(const AVFormatContext* input, int streamIndex)
{
    // Only a local file can be opened a second time without side effects.
    if (!input || !input->pb || !(input->pb->seekable & AVIO_SEEKABLE_NORMAL) || !input->url || !input->iformat ||
        streamIndex < 0)
        return 0;
    AVFormatContext* ctx = avformat_alloc_context();
    if (!ctx) return 0;
    ProbeLimit limit{input->interrupt_callback, av_gettime_relative() + ProbeMicros};
    ctx->interrupt_callback = AVIOInterruptCB{ProbeInterrupted, &limit};
    if (avformat_open_input(&ctx, input->url, input->iformat, nullptr) < 0) return 0;

    std::vector<int64_t> stamps;
    AVRational timeBase{0, 1};
    if (static_cast<unsigned>(streamIndex) < ctx->nb_streams &&
        ctx->streams[streamIndex]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
        timeBase = ctx->streams[streamIndex]->time_base;
        AVPacket* packet = av_packet_alloc();
        for (int read = 0; packet && read < PacketLimit && stamps.size() < WantedPictures; ++read) {
            if (av_read_frame(ctx, packet) < 0) break;
            const int64_t stamp = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (packet->stream_index == streamIndex && stamp != AV_NOPTS_VALUE) stamps.push_back(stamp);
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
    }
    avformat_close_input(&ctx);

    if (timeBase.num <= 0 || timeBase.den <= 0) return 0;
    return PicturesPerSecond(std::move(stamps), av_q2d(timeBase));
}

double PicturesPerSecond(std::vector<int64_t> stamps, double secondsPerUnit)
{
    // Pictures may arrive out of display order.
    std::sort(stamps.begin(), stamps.end());
    stamps.erase(std::unique(stamps.begin(), stamps.end()), stamps.end());
    if (stamps.size() < FewestPictures) return 0;
    std::vector<int64_t> steps;
    for (size_t i = 1; i < stamps.size(); ++i) steps.push_back(stamps[i] - stamps[i - 1]);
    std::vector<int64_t> ordered = steps;
    std::nth_element(ordered.begin(), ordered.begin() + static_cast<std::ptrdiff_t>(ordered.size() / 2), ordered.end());
    const int64_t typical = ordered[ordered.size() / 2];
    if (typical <= 0) return 0;
    // The typical step is the median: producers that skip still or costly pictures space the rest
    // unevenly, and pauses and damaged stamps lie far from it. The steps equal to it as far as the
    // stamps are precise are averaged, so that rounded stamps (33 and 34 ms at 29.97 fps) give the
    // exact rate.
    const int64_t precision = std::max<int64_t>(StampRoundingUnits, typical / TypicalStepShare);
    int64_t span = 0;
    int64_t count = 0;
    for (const int64_t step : steps)
        if (std::llabs(step - typical) <= precision) {
            span += step;
            ++count;
        }
    return static_cast<double>(count) / (static_cast<double>(span) * secondsPerUnit);
}

}  // namespace vtrans
