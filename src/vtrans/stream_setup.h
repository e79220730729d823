// Setting up one stream's conversion before anything runs: its decoder, the
// plan for its output, its filter chain, its encoder and its output stream.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "audio_chain.h"
#include "av_handles.h"
#include "encoders.h"
#include "settings.h"
#include "timestamp_guard.h"
#include "video_chain.h"

struct AVFormatContext;
struct AVStream;

namespace vtrans {

struct StreamParts {
    bool video = false;
    int inputIndex = -1;
    AVRational streamTimeBase{1, 1000};  // the input stream's own, which its packets carry
    AVRational inputTimeBase{1, 1000};  // the clock its decoded frames are stamped on
    CodecContextPtr decoder;
    CodecContextPtr encoder;
    AVStream* outStream = nullptr;

    VideoSource videoSource;
    VideoPlan videoPlan;
    VideoChain videoChain;

    AudioPlan audioPlan;
    AudioSource audioSource;  // what the audio chain is built for
    AudioChain audioChain;
    int audioFrameSize = 0;  // samples per frame the encoder needs; 0 = any
    int64_t inputDurationMicros = 0;  // as the input states it; 0 = not stated

    StreamParts() = default;
    StreamParts(const StreamParts&) = delete;
    StreamParts& operator=(const StreamParts&) = delete;
    ~StreamParts();
};

struct StreamSetup {
    const Settings& settings;
    AVFormatContext* input;
    bool tolerant;
    bool pictureTimes;  // the container stores each picture's own time
    EncoderContext encoderContext;
};

// Each throws Failure with the text the run reports.
// The video stream's decoder, plan and filter chain, without its encoder: what a still goes through.
std::unique_ptr<StreamParts> PrepareVideoStream(const StreamSetup& setup, int index, const std::string& encoderName);
std::unique_ptr<StreamParts> SetUpVideoStream(const StreamSetup& setup, int index, const std::string& encoderName);
std::unique_ptr<StreamParts> SetUpAudioStream(const StreamSetup& setup, int index, const std::string& encoderName);

// The timestamp guard for a stream's decoded frames, on the clock they are stamped on.
TimestampGuard GuardOnStreamClock(const StreamParts& parts);
void AddOutputStream(StreamParts& parts, AVFormatContext* output);

// (Re)builds the audio chain for audio of this shape; false when it cannot.
bool BuildAudioFilters(StreamParts& parts, const AudioSource& source);

}  // namespace vtrans
