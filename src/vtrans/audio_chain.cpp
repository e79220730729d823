/*
 * Turns the user's settings, the source's properties and the encoder's limits into a plan, then
 * builds a filter graph that carries it out. PlanAudio only decides and touches no graph;
 * BuildAudioChain takes the finished plan and describes the filters as text between a buffer
 * source and a buffer sink. FreeAudioChain releases the result, and is also needed after a failed
 * build, since the early failure returns leave the graph in the chain.
 */
#include "audio_chain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "encoder_limits.h"
#include "filter_graph.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

namespace vtrans {

namespace {

int ChooseChannels(const Settings& settings, const AudioSource& source, const AVCodec* encoder)
{
    // A setting of 0 follows the source, and a source without a count gives 2. Encoders outside
    // the list get at most 2 channels and those in it at most 6: an 8-channel source becomes 6 for
    // aac and 2 for libmp3lame.
    int channels = settings.channels > 0 ? settings.channels : source.layout.nb_channels;
    if (channels <= 0) channels = 2;
    const std::string name = encoder->name;
    const bool multichannel = name == "aac" || name == "ac3" || name == "ac3_fixed" || name == "pcm_s16le" ||
        name == "libvorbis" || name == "flac";
    if (!multichannel) channels = std::min(channels, 2);
    return std::clamp(channels, 1, 6);
}

AVSampleFormat ChooseSampleFormat(const AVCodec* encoder, AVSampleFormat sourceFormat)
{
    const AVSampleFormat* list = encoder->sample_fmts;
    // No list means the encoder does not say what it takes, so the source's format is kept, or S16
    // when that is unknown too.
    if (!list) return sourceFormat == AV_SAMPLE_FMT_NONE ? AV_SAMPLE_FMT_S16 : sourceFormat;
    // The list ends with AV_SAMPLE_FMT_NONE. A match with the source avoids a format conversion;
    // otherwise the encoder's first entry is taken.
    for (const AVSampleFormat* f = list; *f != AV_SAMPLE_FMT_NONE; ++f)
        if (*f == sourceFormat) return *f;
    return list[0];
}

}  // namespace

AudioPlan PlanAudio(const Settings& settings, const AudioSource& source, const AVCodec* encoder)
{
    AudioPlan plan;
    plan.threads = settings.threads;
    std::vector<int> encoderRates;
    if (encoder->supported_samplerates)
        for (const int* r = encoder->supported_samplerates; *r; ++r) encoderRates.push_back(*r);
    const int wanted = settings.sampleRate > 0 ? settings.sampleRate
        : source.sampleRate > 0                ? source.sampleRate
                                               : 44100;
    // The rate is settled before the bit rate because the permitted bit rates below are looked up
    // by it.
    plan.sampleRate = NearestSampleRate(wanted, AllowedSampleRates(encoder->name, encoderRates));
    plan.channels = ChooseChannels(settings, source, encoder);
    plan.sampleFmt = ChooseSampleFormat(encoder, source.sampleFmt);
    plan.gain = VolumeGain(settings.volFactor);
    plan.bitrateK = settings.audioBitrateK;
    // A bit rate of 0 skips all of this and leaves the choice to the encoder.
    if (plan.bitrateK > 0) {
        std::vector<int> bitrates = AllowedAudioBitrates(encoder->name, plan.sampleRate);
        if (!bitrates.empty()) plan.bitrateK = NearestValue(static_cast<int>(plan.bitrateK), bitrates);
        // The ceiling for the channel count comes after the move to a listed value, so it has the
        // last word; 0 or less sets no ceiling.
        const long highest = MaxAudioBitrate(encoder->name, plan.channels);
        if (highest > 0) plan.bitrateK = std::min(plan.bitrateK, highest);
    }
    return plan;
}

bool BuildAudioChain(const AudioSource& source, const AudioPlan& plan, AudioChain& chain, std::string& reason)
{
    // Set before anything can fail and not cleared on success, so the text means something only
    // when false is returned.
    reason = "cannot set up the audio filters";
    chain.graph = avfilter_graph_alloc();
    if (!chain.graph) return false;
    chain.graph->nb_threads = plan.threads;

    char layoutText[128] = "";
    AVChannelLayout inLayout{};
    // A layout of unspecified order has a count but no speaker positions, so the default for that
    // count stands in: 2 channels become stereo, and no count at all is taken as mono.
    if (source.layout.nb_channels > 0 && source.layout.order != AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_copy(&inLayout, &source.layout);
    else
        av_channel_layout_default(&inLayout, source.layout.nb_channels > 0 ? source.layout.nb_channels : 1);
    av_channel_layout_describe(&inLayout, layoutText, sizeof layoutText);
    av_channel_layout_uninit(&inLayout);

    char args[512];
    std::snprintf(args, sizeof args, "time_base=%d/%d:sample_rate=%d:sample_fmt=%s:channel_layout=%s",
                  source.timeBase.num, source.timeBase.den, source.sampleRate, av_get_sample_fmt_name(source.sampleFmt),
                  layoutText);
    int rc =
        avfilter_graph_create_filter(&chain.source, avfilter_get_by_name("abuffer"), "in", args, nullptr, chain.graph);
    if (rc >= 0)
        rc = avfilter_graph_create_filter(&chain.sink, avfilter_get_by_name("abuffersink"), "out", nullptr, nullptr,
                                          chain.graph);
    if (rc < 0) return false;

    AVChannelLayout outLayout{};
    av_channel_layout_default(&outLayout, plan.channels);
    char outLayoutText[128] = "";
    av_channel_layout_describe(&outLayout, outLayoutText, sizeof outLayoutText);
    av_channel_layout_uninit(&outLayout);

    std::string desc;
    char part[320];
    // Unity gain leaves the volume filter out. The text added otherwise ends in a comma, which
    // joins it to the aresample filter that follows.
    if (std::fabs(plan.gain - 1.0) > 1e-9) {
        std::snprintf(part, sizeof part, "volume=volume=%.6f:precision=float,", plan.gain);
        desc += part;
    }
    // async=1 fills gaps and trims overlaps to match the timestamps. A plan of 44100 Hz, s16 and 2
    // channels gives
    // "aresample=44100:async=1,aformat=sample_fmts=s16:sample_rates=44100:channel_layouts=stereo".
    std::snprintf(part, sizeof part, "aresample=%d:async=1,aformat=sample_fmts=%s:sample_rates=%d:channel_layouts=%s",
                  plan.sampleRate, av_get_sample_fmt_name(plan.sampleFmt), plan.sampleRate, outLayoutText);
    desc += part;

    return LinkFilterGraph(chain.graph, chain.source, chain.sink, desc);
}

void FreeAudioChain(AudioChain& chain)
{
    // The graph owns both filter contexts, so they go with it and their pointers must be cleared.
    // A second call does no harm.
    avfilter_graph_free(&chain.graph);
    chain.source = chain.sink = nullptr;
}

}  // namespace vtrans
