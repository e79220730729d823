// The audio filter graph: gain, sample rate, channel count, sample format,
// and the frame size a fixed-frame encoder needs.
#pragma once

#include <string>

#include "settings.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/rational.h>
#include <libavutil/samplefmt.h>
}

struct AVFilterGraph;
struct AVFilterContext;
struct AVCodec;

namespace vtrans {

struct AudioSource {
    int sampleRate = 0;
    AVSampleFormat sampleFmt = AV_SAMPLE_FMT_NONE;
    AVChannelLayout layout{};
    AVRational timeBase{1, 1000};
};

struct AudioPlan {
    int sampleRate = 44100;
    int channels = 2;
    AVSampleFormat sampleFmt = AV_SAMPLE_FMT_S16;
    double gain = 1.0;
    long bitrateK = 0;  // 0 = encoder default
    int threads = 0;  // the filter graph's threads; 0 = as many as it sees fit
};

AudioPlan PlanAudio(const Settings& settings, const AudioSource& source, const AVCodec* encoder);

struct AudioChain {
    AVFilterGraph* graph = nullptr;
    AVFilterContext* source = nullptr;
    AVFilterContext* sink = nullptr;
};

bool BuildAudioChain(const AudioSource& source, const AudioPlan& plan, AudioChain& chain, std::string& reason);
void FreeAudioChain(AudioChain& chain);

}  // namespace vtrans
