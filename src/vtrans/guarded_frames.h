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
    void Admit(FrameItem item, Feed&& feed)
    {
        const int64_t pts = item.frame->pts, end = item.endPts;
        AdmitThrough(guard_, onHold_, std::move(item), pts, end,
                     [&](FrameItem& released, int64_t shift) { feed(Place(released, shift)); });
    }

    // At the input's end: the frame still on hold, if any.
    template <typename Feed>
    void Finish(Feed&& feed)
    {
        if (const auto last = guard_.Finish()) feed(Place(onHold_, last->shift));
    }

private:
    FrameItem& Place(FrameItem& item, int64_t shift)
    {
        if (guard_.MovedAny() && !jumpNoted_) {
            jumpNoted_ = true;
            NoteDamage(tolerant_, "timestamp jump");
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
