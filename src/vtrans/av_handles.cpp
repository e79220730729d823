/*
 * Turns a failed allocation into an exception, so callers can use the returned handle without a
 * null check.
 */
#include "av_handles.h"

#include "failure.h"

namespace vtrans {

PacketPtr NewPacket()
{
    PacketPtr packet(av_packet_alloc());
    if (!packet) throw Failure{"out of memory"};
    return packet;
}

FramePtr NewFrame()
{
    FramePtr frame(av_frame_alloc());
    if (!frame) throw Failure{"out of memory"};
    return frame;
}

}  // namespace vtrans
