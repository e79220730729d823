// The video filter graph: scale, pixel format, constant frame rate, bars,
// display aspect ratio.
#pragma once

#include <string>

#include "settings.h"

extern "C" {
#include <libavutil/pixfmt.h>
#include <libavutil/rational.h>
}

struct AVFilterGraph;
struct AVFilterContext;
struct AVCodec;

namespace vtrans {

struct VideoSource {
    int width = 0;
    int height = 0;
    AVPixelFormat pixFmt = AV_PIX_FMT_NONE;
    AVRational timeBase{1, 1000};
    AVRational sampleAspect{0, 1};
    AVRational frameRate{0, 1};  // guessed from the input; 0 when unknown
};

// Frame geometry of the output, after every encoder constraint.
struct VideoPlan {
    int pictureWidth = 0, pictureHeight = 0;  // scaled picture
    int padLeft = 0, padTop = 0;
    int frameWidth = 0, frameHeight = 0;  // picture plus bars
    AVPixelFormat pixFmt = AV_PIX_FMT_YUV420P;
    AVRational frameRate{25, 1};  // stated; with pictureTimes the typical rate, not a grid
    // Each picture keeps its own time (no rate filter), on this clock; otherwise the clock is the
    // rate's.
    bool pictureTimes = false;
    AVRational timeBase{1, 25};
    AVRational sampleAspect{0, 1};  // 0 = keep what scaling gives
    int threads = 0;  // the filter graph's threads; 0 = as many as it sees fit
};

// containerKeepsTimes: the output stores each picture's own time, which a recipe that names no frame
// rate keeps.
VideoPlan PlanVideo(const Settings& settings, const VideoSource& source, const AVCodec* encoder,
                    bool containerKeepsTimes);

struct VideoChain {
    AVFilterGraph* graph = nullptr;
    AVFilterContext* source = nullptr;
    AVFilterContext* sink = nullptr;
};

// Returns false with a reason when the graph cannot be built.
bool BuildVideoChain(const VideoSource& source, const VideoPlan& plan, VideoChain& chain, std::string& reason);
void FreeVideoChain(VideoChain& chain);

}  // namespace vtrans
