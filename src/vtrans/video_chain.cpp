/*
 * Turns the settings, the source's properties and an encoder into a finished plan of geometry,
 * pixel format, rate and clock, then builds a libavfilter graph from that plan. PlanVideo decides
 * without touching the graph; BuildVideoChain decides only where the rate filter goes and what
 * stands in for unknown source values. Within the plan the order matters: the frame is fitted to
 * the encoder before the sample aspect is derived from it, and the rate is settled before the
 * clock that may be its inverse.
 */
#include "video_chain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "encoder_limits.h"
#include "filter_graph.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/pixdesc.h>
}

namespace vtrans {

namespace {

// Clears the lowest bit, so 359 becomes 358; zero, one and negative values end at 2, which keeps a
// size usable with 4:2:0's halved chroma.
int Even(int v) { return std::max(2, v & ~1); }

// Encoders keep the time base in 16 bits (MPEG-4 part 2 and relatives).
constexpr int LargestClockPart = 65535;
// A clock for pictures at their own times where the input's does not fit in 16 bits: finer than
// a millisecond, which any container's own clock at least keeps.
constexpr AVRational FinePictureClock{1, 60000};

// A clock of 1/1000 passes through unchanged; 1/90000 has too large a denominator and 1001/30000 a
// numerator other than 1, so both give way to 1/60000.
AVRational PictureClock(AVRational inputClock)
{
    if (inputClock.num == 1 && inputClock.den > 0 && inputClock.den <= LargestClockPart) return inputClock;
    return FinePictureClock;
}

// A rate set by the user wins over the source's; a source rate that is missing or above 240
// becomes 25. The encoder's limits apply to either.
AVRational ChooseFrameRate(const Settings& settings, const VideoSource& source, const AVCodec* encoder)
{
    AVRational rate{settings.frameRate.num, settings.frameRate.den};
    if (!settings.frameRate.IsSet()) {
        rate = source.frameRate;
        if (rate.num <= 0 || rate.den <= 0 || av_q2d(rate) > 240) rate = AVRational{25, 1};
    }
    std::vector<Rational> allowed = AllowedFrameRates(encoder->name);
    // FFmpeg's own list, ended by a zero numerator, is consulted only when the table by encoder
    // name has nothing.
    if (allowed.empty() && encoder->supported_framerates)
        for (const AVRational* r = encoder->supported_framerates; r->num; ++r) allowed.push_back({r->num, r->den});
    if (!allowed.empty()) {
        Rational nearest = NearestFrameRate({rate.num, rate.den}, allowed);
        rate = AVRational{nearest.num, nearest.den};
    }
    // Both parts must fit in 16 bits: 60000/1001 stays as it is, while 120000/1001 has no smaller
    // exact form and becomes a close approximation.
    if (rate.num > LargestClockPart || rate.den > LargestClockPart)
        av_reduce(&rate.num, &rate.den, rate.num, rate.den, LargestClockPart);
    return rate;
}

AVPixelFormat ChoosePixelFormat(const AVCodec* encoder, AVPixelFormat sourceFormat)
{
    const AVPixelFormat* list = encoder->pix_fmts;
    if (!list) return AV_PIX_FMT_YUV420P;
    // Motion JPEG lists the full-range variant first; every other encoder
    // here plays everywhere in plain 4:2:0.
    if (encoder->id == AV_CODEC_ID_MJPEG) return list[0];
    for (const AVPixelFormat* p = list; *p != AV_PIX_FMT_NONE; ++p)
        if (*p == AV_PIX_FMT_YUV420P) return AV_PIX_FMT_YUV420P;
    // Without plain 4:2:0 on the list, take the format that loses least from the source; the 0
    // says that the source's alpha does not count.
    return avcodec_find_best_pix_fmt_of_list(list, sourceFormat, 0, nullptr);
}

// Fits the planned frame to the sizes the encoder takes, scaling picture and
// bars alike so the picture keeps its place in the frame.
void FitFrameToEncoder(VideoPlan& plan, const AVCodec* encoder)
{
    int targetW = plan.frameWidth, targetH = plan.frameHeight;
    if (encoder->id == AV_CODEC_ID_H263) {
        FrameSize s = NearestFrameSize({targetW, targetH}, H263FrameSizes());
        targetW = s.width;
        targetH = s.height;
    } else {
        const int multiple = DimensionMultiple(encoder->name);
        targetW = AlignDimension(targetW, multiple);
        targetH = AlignDimension(targetH, multiple);
    }
    if (targetW == plan.frameWidth && targetH == plan.frameHeight) return;
    // With a 640x480 frame holding a 640x360 picture under a 60-line bar, a target of 704x576
    // gives factors 1.1 and 1.2: the picture becomes 704x432 and the top bar 72.
    const double fx = static_cast<double>(targetW) / plan.frameWidth;
    const double fy = static_cast<double>(targetH) / plan.frameHeight;
    // Capping the picture at the target keeps the upper bounds of the clamps below from going
    // negative, which std::clamp does not allow.
    plan.pictureWidth = std::min(targetW, Even(static_cast<int>(std::lround(plan.pictureWidth * fx))));
    plan.pictureHeight = std::min(targetH, Even(static_cast<int>(std::lround(plan.pictureHeight * fy))));
    // Only the left and top bars are stored; the right and bottom ones are whatever the frame has
    // left over.
    plan.padLeft = std::clamp(static_cast<int>(std::lround(plan.padLeft * fx)) & ~1, 0, targetW - plan.pictureWidth);
    plan.padTop = std::clamp(static_cast<int>(std::lround(plan.padTop * fy)) & ~1, 0, targetH - plan.pictureHeight);
    plan.frameWidth = targetW;
    plan.frameHeight = targetH;
}

}  // namespace

VideoPlan PlanVideo(const Settings& settings, const VideoSource& source, const AVCodec* encoder,
                    bool containerKeepsTimes)
{
    VideoPlan plan;
    plan.threads = settings.threads;
    // One dimension alone does not resize: both must be positive, otherwise the source's size is
    // used.
    const bool resize = settings.width > 0 && settings.height > 0;
    plan.pictureWidth = Even(resize ? settings.width : source.width);
    plan.pictureHeight = Even(resize ? settings.height : source.height);
    plan.padLeft = settings.padLeft & ~1;
    plan.padTop = settings.padTop & ~1;
    plan.frameWidth = plan.pictureWidth + plan.padLeft + (settings.padRight & ~1);
    plan.frameHeight = plan.pictureHeight + plan.padTop + (settings.padBottom & ~1);
    FitFrameToEncoder(plan, encoder);
    plan.pixFmt = ChoosePixelFormat(encoder, source.pixFmt);
    plan.frameRate = ChooseFrameRate(settings, source, encoder);
    plan.pictureTimes = containerKeepsTimes && !settings.frameRate.IsSet();
    // On the rate's own clock one tick is one frame: 30000/1001 gives 1001/30000.
    plan.timeBase = plan.pictureTimes ? PictureClock(source.timeBase) : av_inv_q(plan.frameRate);
    // For 16:9 on a 720x576 frame this is (16*576)/(9*720), reduced to 64/45. The products are
    // taken in 64 bits, and each part is held to 255.
    if (settings.aspect.IsSet()) {
        // Sample aspect that shows the whole frame at the asked display ratio.
        av_reduce(&plan.sampleAspect.num, &plan.sampleAspect.den,
                  static_cast<int64_t>(settings.aspect.num) * plan.frameHeight,
                  static_cast<int64_t>(settings.aspect.den) * plan.frameWidth, 255);
    }
    return plan;
}

bool BuildVideoChain(const VideoSource& source, const VideoPlan& plan, VideoChain& chain, std::string& reason)
{
    // The old pointer is overwritten, so a chain already in use must go through FreeVideoChain
    // first. A later failure leaves the partial graph in the chain for that same function to
    // release.
    chain.graph = avfilter_graph_alloc();
    if (!chain.graph) {
        reason = "out of memory";
        return false;
    }
    chain.graph->nb_threads = plan.threads;
    char args[512];
    AVRational sar = source.sampleAspect.num > 0 ? source.sampleAspect : AVRational{1, 1};
    AVPixelFormat inFormat = source.pixFmt == AV_PIX_FMT_NONE ? AV_PIX_FMT_YUV420P : source.pixFmt;
    // Pictures enter on the source's clock, not the plan's, so their timestamps must be in
    // source.timeBase.
    std::snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=%d/%d", source.width,
                  source.height, inFormat, source.timeBase.num, source.timeBase.den, sar.num, sar.den);
    int rc =
        avfilter_graph_create_filter(&chain.source, avfilter_get_by_name("buffer"), "in", args, nullptr, chain.graph);
    if (rc >= 0)
        rc = avfilter_graph_create_filter(&chain.sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                          chain.graph);
    if (rc < 0) {
        reason = "cannot set up the video filters";
        return false;
    }

    // The rate filter drops or repeats pictures: dropping goes before the
    // work on each picture, repeating after it (a repeat is only a reference).
    char rate[64];
    std::snprintf(rate, sizeof rate, "fps=fps=%d/%d", plan.frameRate.num, plan.frameRate.den);
    // From 50 to 25 the rate filter comes first; from 25 to 50, at equal rates or with an unknown
    // source rate it comes last.
    const bool dropsPictures = !plan.pictureTimes && source.frameRate.num > 0 && source.frameRate.den > 0 &&
        av_cmp_q(plan.frameRate, source.frameRate) < 0;
    std::string desc;
    char part[256];
    if (dropsPictures) desc += std::string(rate) + ",";
    // Scale before the rest: it follows a source whose size or format
    // changes midway.
    std::snprintf(part, sizeof part, "scale=%d:%d:flags=bicubic,format=pix_fmts=%s", plan.pictureWidth,
                  plan.pictureHeight, av_get_pix_fmt_name(plan.pixFmt));
    desc += part;
    if (plan.frameWidth != plan.pictureWidth || plan.frameHeight != plan.pictureHeight) {
        std::snprintf(part, sizeof part, ",pad=%d:%d:%d:%d:black", plan.frameWidth, plan.frameHeight, plan.padLeft,
                      plan.padTop);
        desc += part;
    }
    // Set after scaling and padding because the ratio was worked out for the whole frame, bars
    // included.
    if (plan.sampleAspect.num > 0) {
        std::snprintf(part, sizeof part, ",setsar=%d/%d", plan.sampleAspect.num, plan.sampleAspect.den);
        desc += part;
    }
    if (!dropsPictures && !plan.pictureTimes) desc += std::string(",") + rate;

    if (!LinkFilterGraph(chain.graph, chain.source, chain.sink, desc)) {
        reason = "cannot set up the video filters";
        return false;
    }
    return true;
}

void FreeVideoChain(VideoChain& chain)
{
    // Freeing the graph also frees its filters and clears the graph pointer, so the two contexts
    // would dangle if they were not reset.
    avfilter_graph_free(&chain.graph);
    chain.source = chain.sink = nullptr;
}

}  // namespace vtrans
