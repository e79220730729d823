#include "stream_setup.h"

#include "encoder_limits.h"
#include "failure.h"
#include "frame_rate_probe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/buffersink.h>
#include <libavformat/avformat.h>
}

namespace vtrans {

namespace {

// 705,600,000 ticks a second: a whole number of ticks per sample at 8, 11.025, 16, 22.05, 32,
// 44.1, 48, 88.2, 96 and 192 kHz.
constexpr AVRational SoundClock{1, 705600000};

CodecContextPtr OpenDecoder(const StreamSetup& setup, int index)
{
    AVStream* st = setup.input->streams[index];
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    CodecContextPtr dec(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!dec || avcodec_parameters_to_context(dec.get(), st->codecpar) < 0) throw Failure{"cannot decode the input"};
    dec->pkt_timebase = st->time_base;
    dec->framerate = av_guess_frame_rate(setup.input, st, nullptr);
    dec->thread_count = setup.settings.threads;  // 0: as many as the machine has
    // The direct mode must notice damage (so that the tolerant retry means
    // something): checksums on, and decoders report what they would conceal.
    if (!setup.tolerant) {
        dec->err_recognition = AV_EF_CRCCHECK | AV_EF_BITSTREAM | AV_EF_EXPLODE;
        // Frame threads and an exploding decoder trip an assertion inside the
        // 5.1 libraries (a damaged MPEG-4 frame aborts the process), so the
        // direct mode decodes with slice threads only.
        dec->thread_type = FF_THREAD_SLICE;
    }
    if (avcodec_open2(dec.get(), codec, nullptr) < 0) throw Failure{"cannot decode the input"};
    return dec;
}

}  // namespace

StreamParts::~StreamParts()
{
    FreeVideoChain(videoChain);
    FreeAudioChain(audioChain);
    av_channel_layout_uninit(&audioSource.layout);
}

std::unique_ptr<StreamParts> PrepareVideoStream(const StreamSetup& setup, int index, const std::string& encoderName)
{
    auto parts = std::make_unique<StreamParts>();
    parts->video = true;
    parts->inputIndex = index;
    parts->decoder = OpenDecoder(setup, index);
    AVStream* st = setup.input->streams[index];
    parts->streamTimeBase = parts->inputTimeBase = st->time_base;

    const AVCodec* codec = avcodec_find_encoder_by_name(encoderName.c_str());
    if (!codec) throw Failure{"Unsupported codec for video"};

    VideoSource& source = parts->videoSource;
    source.width = parts->decoder->width;
    source.height = parts->decoder->height;
    source.pixFmt = parts->decoder->pix_fmt;
    source.timeBase = st->time_base;
    source.sampleAspect = av_guess_sample_aspect_ratio(setup.input, st, nullptr);
    source.frameRate = av_guess_frame_rate(setup.input, st, nullptr);
    if (!setup.settings.frameRate.IsSet()) {
        const Rational kept =
            FollowTimestamps({source.frameRate.num, source.frameRate.den}, MeasuredFrameRate(setup.input, index));
        source.frameRate = AVRational{kept.num, kept.den};
    }
    parts->videoPlan = PlanVideo(setup.settings, source, codec, setup.pictureTimes);

    std::string reason;
    if (!BuildVideoChain(source, parts->videoPlan, parts->videoChain, reason)) throw Failure{reason};
    return parts;
}

std::unique_ptr<StreamParts> SetUpVideoStream(const StreamSetup& setup, int index, const std::string& encoderName)
{
    std::unique_ptr<StreamParts> parts = PrepareVideoStream(setup, index, encoderName);
    const AVCodec* codec = avcodec_find_encoder_by_name(encoderName.c_str());
    const Settings& settings = setup.settings;
    AVFilterContext* sink = parts->videoChain.sink;
    AVCodecContext* enc = OpenVideoEncoder(codec, sink, parts->videoPlan, setup.encoderContext, true);
    // A rate window the encoder cannot keep: fall back to the plain bitrate.
    if (!enc && (settings.maxrateK > 0 || settings.minrateK > 0))
        enc = OpenVideoEncoder(codec, sink, parts->videoPlan, setup.encoderContext, false);
    if (!enc) throw Failure{"cannot set up the video encoder"};
    parts->encoder.reset(enc);
    return parts;
}

std::unique_ptr<StreamParts> SetUpAudioStream(const StreamSetup& setup, int index, const std::string& encoderName)
{
    auto parts = std::make_unique<StreamParts>();
    parts->video = false;
    parts->inputIndex = index;
    parts->decoder = OpenDecoder(setup, index);
    AVStream* st = setup.input->streams[index];
    parts->streamTimeBase = st->time_base;
    // Sound is placed by the count of its samples where the container's timestamps fail, and a
    // clock of milliseconds would round every frame's length: this one counts the samples of
    // every common rate exactly.
    parts->inputTimeBase = SoundClock;
    if (setup.input->duration > 0) parts->inputDurationMicros = setup.input->duration;

    const AVCodec* codec = avcodec_find_encoder_by_name(encoderName.c_str());
    if (!codec) throw Failure{"Unsupported codec for audio"};

    AudioSource source;
    source.sampleRate = parts->decoder->sample_rate;
    source.sampleFmt = parts->decoder->sample_fmt;
    source.layout = parts->decoder->ch_layout;  // borrowed: copied where kept
    source.timeBase = parts->inputTimeBase;
    if (source.sampleRate <= 0 || source.sampleFmt == AV_SAMPLE_FMT_NONE) throw Failure{"cannot decode the input"};
    AudioPlan plan = PlanAudio(setup.settings, source, codec);

    // Some encoders (Vorbis) take only a window of bitrates that depends on
    // rate and channels; their own default is then the nearest safe choice.
    AVCodecContext* enc = OpenAudioEncoder(codec, plan, setup.encoderContext, plan.bitrateK);
    if (!enc && plan.bitrateK > 0) enc = OpenAudioEncoder(codec, plan, setup.encoderContext, 0);
    if (!enc) throw Failure{"cannot set up the audio encoder"};
    parts->encoder.reset(enc);
    if (!(codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) && enc->frame_size > 0)
        parts->audioFrameSize = enc->frame_size;

    parts->audioPlan = plan;
    if (!BuildAudioFilters(*parts, source)) throw Failure{"cannot set up the audio filters"};
    return parts;
}

void AddOutputStream(StreamParts& parts, AVFormatContext* output)
{
    AVCodecContext* enc = parts.encoder.get();
    parts.outStream = avformat_new_stream(output, nullptr);
    if (!parts.outStream || avcodec_parameters_from_context(parts.outStream->codecpar, enc) < 0)
        throw Failure{"cannot set up the output"};
    parts.outStream->time_base = enc->time_base;
    if (parts.video) {
        parts.outStream->avg_frame_rate = parts.videoPlan.frameRate;
        parts.outStream->r_frame_rate = parts.videoPlan.frameRate;
        parts.outStream->sample_aspect_ratio = enc->sample_aspect_ratio;
    }
}

bool BuildAudioFilters(StreamParts& parts, const AudioSource& source)
{
    FreeAudioChain(parts.audioChain);
    std::string reason;
    if (!BuildAudioChain(source, parts.audioPlan, parts.audioChain, reason)) return false;
    if (parts.audioFrameSize > 0)
        av_buffersink_set_frame_size(parts.audioChain.sink, static_cast<unsigned>(parts.audioFrameSize));
    av_channel_layout_uninit(&parts.audioSource.layout);
    parts.audioSource.sampleRate = source.sampleRate;
    parts.audioSource.sampleFmt = source.sampleFmt;
    parts.audioSource.timeBase = source.timeBase;
    return av_channel_layout_copy(&parts.audioSource.layout, &source.layout) >= 0;
}

TimestampGuard GuardOnStreamClock(const StreamParts& parts)
{
    const TimestampLimits micros = TimestampLimitsMicros(parts.inputDurationMicros);
    auto units = [&](int64_t value) { return av_rescale_q(value, AV_TIME_BASE_Q, parts.inputTimeBase); };
    return TimestampGuard(units(micros.plausibleEnd), units(micros.maxGap), units(micros.jump),
                          parts.video ? Overlap::Kept : Overlap::FollowsOn,
                          parts.video ? Resumption::Onward : Resumption::NearItsEnd);
}

}  // namespace vtrans
