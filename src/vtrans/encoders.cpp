#include "encoders.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "os.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/buffersink.h>
#include <libavutil/cpu.h>
#include <libavutil/opt.h>
}

namespace vtrans {

namespace {

// Up to CIF and SIF pictures: 18 rows of macroblocks.
constexpr int FewRowsHeight = 288;
// x265 refuses more frame threads.
constexpr int X265MostFrameThreads = 16;

// The frame threads for that many cores: x265's own pick (wavefront on, as by default), and on a
// small picture, whose few rows of blocks keep the pool's workers waiting within a frame, up to
// three, so that frames overlap (a single thread has nothing to overlap with).
int X265FrameThreads(int threads, int height)
{
    const int own = threads >= 16 ? 4 : threads >= 8 ? 3 : threads >= 4 ? 2 : 1;
    return height <= FewRowsHeight && threads > 1 ? std::max(own, std::min(threads + 1, 3)) : own;
}

// x265 takes its threads only through its own parameters: a pool of workers and the frame threads
// that suit the budget; without a budget, the machine's, as x265 chooses. Its pool's
// workers bind themselves to every processor of their NUMA node, out of a narrower affinity mask
// (taskset, a batch system's binding): there it runs without a pool, a frame thread a processor.
std::string X265Params(int threads, int height)
{
    std::string params = "log-level=none";
    if (threads <= 0) return params;
    if (!os::MayRunOnEveryProcessor())
        return params + ":pools=-:frame-threads=" + std::to_string(std::min(threads, X265MostFrameThreads));
    // The pool's workers and the frame threads spend much of their time waiting for the rows above
    // them: a pool of four workers a processor of the budget (no larger than the machine) and the
    // frame threads that suit such a pool keep the budget's processors busy. Paired runs of eight
    // 640x480 files on 15 processors took 1.02, 0.99 and 0.96 of the unbudgeted encoders' time at
    // two, four and fifteen jobs at a time; frame threads of twice the budget took 1.15 at fifteen.
    const int pool = std::min(4 * threads, std::max(threads, av_cpu_count()));
    return params + ":pools=" + std::to_string(pool) +
        ":frame-threads=" + std::to_string(X265FrameThreads(pool, height));
}

// Constant quality, encoder speed and the quiet and threading settings of the encoders of today.
// An option that an encoder lacks is passed over, as for every other option.
void TuneModernEncoder(AVCodecContext* enc, const AVCodec* codec, const Settings& settings)
{
    const std::string name = codec->name;
    if (settings.crf >= 0 && settings.videoBitrateK <= 0) {
        // The SVT-AV1 wrapper of older libraries knows only a fixed quantiser.
        if (av_opt_set_double(enc->priv_data, "crf", settings.crf, 0) >= 0 ||
            av_opt_set_int(enc->priv_data, "qp", static_cast<int64_t>(settings.crf), 0) >= 0)
            enc->bit_rate = 0;  // a bitrate beside the level would cap it (VP9, AV1)
    }
    if (!settings.preset.empty()) av_opt_set(enc->priv_data, "preset", settings.preset.c_str(), 0);
    if (!settings.deadline.empty()) av_opt_set(enc->priv_data, "deadline", settings.deadline.c_str(), 0);
    if (settings.cpuUsed >= 0) av_opt_set_int(enc->priv_data, "cpu-used", settings.cpuUsed, 0);
    // Without row threads VP9 keeps one core busy on small pictures.
    if (name == "libvpx-vp9") av_opt_set_int(enc->priv_data, "row-mt", 1, 0);
    // x264 sizes its frame threads for a caller that does nothing else (one and a half a core).
    // Here decoding and filtering have stages of their own, and on a small picture (few rows of
    // macroblocks) each frame thread mostly waits for the rows of its reference: two threads more
    // than the cores keep the cores busy. Larger pictures keep x264's own count, as every thread
    // more holds pictures of that size in memory. A single thread has no reference to wait for.
    const int cores = settings.threads > 0 ? settings.threads : av_cpu_count();
    if (name == "libx264" && enc->height <= FewRowsHeight && cores > 1) enc->thread_count = cores + 2;
    // x265 writes its own banner to the error stream, which the window program reads.
    if (name == "libx265")
        av_opt_set(enc->priv_data, "x265-params", X265Params(settings.threads, enc->height).c_str(), 0);
    // SVT-AV1 sizes its many stage threads by its logical processors, the machine's unless told.
    if (name == "libsvtav1" && settings.threads > 0) {
        const std::string processors = "lp=" + std::to_string(settings.threads);
        av_opt_set(enc->priv_data, "svtav1-params", processors.c_str(), 0);
    }
}

}  // namespace

AVCodecContext* OpenVideoEncoder(const AVCodec* codec, AVFilterContext* sink, const VideoPlan& plan,
                                 const EncoderContext& where, bool rateWindow)
{
    const Settings& settings = where.settings;
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    if (!enc) return nullptr;
    enc->width = av_buffersink_get_w(sink);
    enc->height = av_buffersink_get_h(sink);
    enc->pix_fmt = static_cast<AVPixelFormat>(av_buffersink_get_format(sink));
    enc->sample_aspect_ratio = av_buffersink_get_sample_aspect_ratio(sink);
    enc->framerate = plan.frameRate;
    enc->time_base = plan.timeBase;
    enc->thread_count = settings.threads;  // 0: as many as the machine has
    if (settings.videoBitrateK > 0) enc->bit_rate = settings.videoBitrateK * 1000;
    if (rateWindow) {
        if (settings.maxrateK > 0) enc->rc_max_rate = settings.maxrateK * 1000;
        if (settings.minrateK >= 0) enc->rc_min_rate = settings.minrateK * 1000;
        if (settings.bufsizeKiB > 0)
            enc->rc_buffer_size = static_cast<int>(std::min<int64_t>(settings.bufsizeKiB * 1024 * 8, INT32_MAX));
        if (enc->rc_max_rate > 0 && enc->rc_buffer_size == 0)
            enc->rc_buffer_size = static_cast<int>(std::min<int64_t>(enc->rc_max_rate * 2, INT32_MAX));
        if (enc->rc_max_rate > 0 && enc->bit_rate > enc->rc_max_rate) enc->bit_rate = enc->rc_max_rate;
        if (enc->rc_min_rate > 0 && enc->bit_rate > 0 && enc->bit_rate < enc->rc_min_rate)
            enc->bit_rate = enc->rc_min_rate;
    }
    if (settings.gop > 0) enc->gop_size = settings.gop;
    if (settings.qscale > 0 && settings.videoBitrateK <= 0) {
        enc->flags |= AV_CODEC_FLAG_QSCALE;
        enc->global_quality = FF_QP2LAMBDA * settings.qscale;
    }
    if (settings.coder >= 0 && std::string(codec->name) == "libx264")
        av_opt_set_int(enc->priv_data, "coder", settings.coder, 0);
    if (settings.bitexact) enc->flags |= AV_CODEC_FLAG_BITEXACT;
    if (where.globalHeader) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (where.quickTimeTags && codec->id == AV_CODEC_ID_MPEG4) enc->codec_tag = MKTAG('m', 'p', '4', 'v');
    if (where.isoMedia && codec->id == AV_CODEC_ID_HEVC) enc->codec_tag = MKTAG('h', 'v', 'c', '1');
    TuneModernEncoder(enc, codec, settings);
    if (avcodec_open2(enc, codec, nullptr) < 0) avcodec_free_context(&enc);
    return enc;
}

// bitrateK 0 leaves the encoder its own default.
AVCodecContext* OpenAudioEncoder(const AVCodec* codec, const AudioPlan& plan, const EncoderContext& where,
                                 long bitrateK)
{
    const Settings& settings = where.settings;
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    if (!enc) return nullptr;
    enc->sample_rate = plan.sampleRate;
    enc->sample_fmt = plan.sampleFmt;
    av_channel_layout_default(&enc->ch_layout, plan.channels);
    enc->time_base = AVRational{1, plan.sampleRate};
    enc->thread_count = settings.threads;
    if (bitrateK > 0) enc->bit_rate = bitrateK * 1000;
    if (settings.bitexact) enc->flags |= AV_CODEC_FLAG_BITEXACT;
    if (where.globalHeader) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(enc, codec, nullptr) < 0) avcodec_free_context(&enc);
    return enc;
}

}  // namespace vtrans
