// What travels between the stages of one stream.
#pragma once

#include <cstdint>

#include "av_handles.h"
#include "bounded_queue.h"
#include "failure.h"

extern "C" {
#include <libavutil/avutil.h>
}

namespace vtrans {

// From the input to a decoder: a packet, or (no packet) a note for the
// picture stream of how far the sound has got, in microseconds from the
// input's start. The picture stream holds its last picture along when it
// falls far behind the sound.
struct PacketItem {
    PacketPtr packet;
    int64_t soundReachedMicros = AV_NOPTS_VALUE;
};

// From a decoder to its filter chain: a picture or sound frame stamped on the
// input stream's clock with where it ends, or a note passed on from above.
struct FrameItem {
    FramePtr frame;
    int64_t endPts = AV_NOPTS_VALUE;
    int64_t soundReachedMicros = AV_NOPTS_VALUE;
};

using PacketQueue = BoundedQueue<PacketItem>;
using FrameQueue = BoundedQueue<FrameItem>;
using FilteredQueue = BoundedQueue<FramePtr>;  // filter chain to encoder
using EncodedQueue = BoundedQueue<PacketPtr>;  // every encoder to the muxer

// Hands an item on, or leaves the stage when the run was stopped.
template <typename T>
void HandOn(BoundedQueue<T>& queue, T item)
{
    if (!queue.Push(std::move(item))) throw Stopped{};
}

}  // namespace vtrans
