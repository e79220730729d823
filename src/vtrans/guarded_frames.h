// The front both filter stages share: every decoded frame passes the timestamp guard on its way to
// the filters, which would fill any gap it leaves (the resampler with silence, the rate filter with
// repeated pictures). A moved timestamp is damage, noted once per stream.
#pragma once

#include <cstdint>
#include <utility>

#include "failure.h"
#include "stage_items.h"
#include "timestamp_guard.h"

namespace vtrans {

class GuardedFrames {
public:
    GuardedFrames(const TimestampGuard& guard, bool tolerant) : guard_(guard), tolerant_(tolerant) {}

    // Hands on, in order, the frames the guard releases, their timestamps already moved:
    // feed(FrameItem&). The decoder stage has given each frame a start and an end.
    template <typename Feed>
    void admit(FrameItem item, Feed&& feed)
    {
        const int64_t pts = item.frame->pts, end = item.endPts;
        admitThrough(guard_, onHold_, std::move(item), pts, end,
                     [&](FrameItem& released, int64_t shift) { feed(place(released, shift)); });
    }

    // At the input's end: the frame still on hold, if any.
    template <typename Feed>
    void finish(Feed&& feed)
    {
        if (const auto last = guard_.finish()) feed(place(onHold_, last->shift));
    }

private:
    FrameItem& place(FrameItem& item, int64_t shift)
    {
        if (guard_.movedAny() && !jumpNoted_) {
            jumpNoted_ = true;
            noteDamage(tolerant_, "timestamp jump");
        }
        item.frame->pts += shift;
        item.endPts += shift;
        return item;
    }

    TimestampGuard guard_;
    const bool tolerant_;
    FrameItem onHold_;  // a frame whose timestamp jumped, until the next one shows what it was
    bool jumpNoted_ = false;
};

}  // namespace vtrans
