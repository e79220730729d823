// What the sound and picture chains share when they empty their chain's end.
#pragma once

extern "C" {
#include <libavfilter/buffersink.h>
}

#include <utility>

#include "av_handles.h"
#include "failure.h"

namespace vtrans {

// Hands `onFrame` every frame the chain's end has ready; returns once it wants more input or has ended.
template <typename OnFrame>
void DrainSink(AVFilterContext* sink, OnFrame&& onFrame)
{
    for (;;) {
        FramePtr filtered = NewFrame();
        const int rc = av_buffersink_get_frame(sink, filtered.get());
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
        if (rc < 0) throw Failure{"cannot filter the input"};
        onFrame(std::move(filtered));
    }
}

}  // namespace vtrans
