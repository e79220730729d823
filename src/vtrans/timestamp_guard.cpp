#include "timestamp_guard.h"

#include <algorithm>
#include <cstdlib>

namespace vtrans {

namespace {

// A step ahead of up to a second is no jump; the resampler fills it as it is.
constexpr int64_t JumpMicros = 1000000;
// Without a stated duration, the longest gap a real stream is taken to have.
constexpr int64_t MaxGapMicros = 30 * 1000000LL;

}  // namespace

// The stated duration with the slack that well-formed files need.
TimestampLimits TimestampLimitsMicros(int64_t statedDurationMicros)
{
    const int64_t slack = std::max<int64_t>(1000000, statedDurationMicros / 20);
    return {statedDurationMicros > 0 ? statedDurationMicros + slack : 0, MaxGapMicros, JumpMicros};
}

TimestampGuard::TimestampGuard(int64_t plausibleEnd, int64_t maxGap, int64_t jump, Overlap overlap,
                               Resumption resumption)
    : plausibleEnd_(plausibleEnd), maxGap_(maxGap), jump_(jump), overlap_(overlap), resumption_(resumption)
{}

// Otherwise the stream went on from where it was, or jumped again: the held frame's timestamp
// alone was damaged.
bool TimestampGuard::WentOnFrom(const Span& held, const Span& current) const
{
    if (resumption_ == Resumption::Onward) return current.pts >= held.pts;
    const int64_t heldLength = held.end - held.pts;
    return std::llabs(current.pts - held.end) <= jump_ && std::llabs(current.pts - (expected_ + heldLength)) > jump_;
}

// Whether a real jump's gap stays: going back never does.
bool TimestampGuard::Plausible(const Span& held) const
{
    if (held.pts <= expected_) return false;
    if (plausibleEnd_ > 0) return held.end <= plausibleEnd_;
    return held.pts - expected_ <= maxGap_;
}

// keep: the jump was real and fits the input, so its gap stays; otherwise the held frame
// continues where the sound got to.
TimestampGuard::Release TimestampGuard::PlaceHeld(bool keep)
{
    const Span held = *held_;
    held_.reset();
    const int64_t move = keep ? 0 : expected_ - held.pts;
    if (move != 0) movedAny_ = true;
    expected_ = std::max(expected_, held.end + move);
    return Release{true, offset_ + move};
}

void TimestampGuard::TakeCurrent(Span current, std::vector<Release>& out)
{
    // A step back further than any real gap is damage as much as a jump ahead (the stream
    // returning to its clock after a damaged run). It is measured from the frame before, not from
    // where the sound got to: a clock that stands still (every packet stamped 0) is no step back.
    if (started_ && (current.pts - expected_ > jump_ || lastPts_ - current.pts > maxGap_)) {
        held_ = current;
        return;
    }
    started_ = true;
    lastPts_ = current.pts;
    const int64_t followOn = overlap_ == Overlap::FollowsOn && current.pts < expected_ ? expected_ - current.pts : 0;
    expected_ = std::max(expected_, current.end + followOn);
    out.push_back(Release{false, offset_ + followOn});
}

std::vector<TimestampGuard::Release> TimestampGuard::Offer(int64_t pts, int64_t end)
{
    std::vector<Release> out;
    Span current{pts + offset_, end + offset_};
    if (held_) {
        const Span held = *held_;
        if (WentOnFrom(held, current)) {
            // A real jump.
            const bool keep = Plausible(held);
            const int64_t before = expected_;
            out.push_back(PlaceHeld(keep));
            if (!keep) {
                // Everything after it moves back with it.
                const int64_t move = before - held.pts;
                offset_ += move;
                current.pts += move;
                current.end += move;
            }
        } else {
            out.push_back(PlaceHeld(false));
        }
    }
    TakeCurrent(current, out);
    return out;
}

std::optional<TimestampGuard::Release> TimestampGuard::Finish()
{
    if (!held_) return std::nullopt;
    return PlaceHeld(Plausible(*held_));
}

}  // namespace vtrans
