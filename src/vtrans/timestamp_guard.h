// Where each decoded frame goes on the input's clock before the filters, which fill any gap
// between frames: the resampler with silence, the rate filter with repeated pictures. A real
// stream has gaps, and they are kept; a timestamp that jumps far ahead or back is damage (a
// flipped bit in a packet header), and filling it would write hours of silence or pictures and
// push the rest of the stream out of the file.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vtrans {

// How far apart timestamps may be, in microseconds, for an input that states this duration (0 or
// less: none). plausibleEnd is 0 when no duration is stated.
struct TimestampLimits {
    int64_t plausibleEnd;
    int64_t maxGap;
    int64_t jump;
};
TimestampLimits TimestampLimitsMicros(int64_t statedDurationMicros);

// What becomes of a frame that starts before the end of what came before it. Pictures leave it to
// the rate filter. Sound follows on: containers of old stamp every packet 0, or one time for
// several frames, and only the count of decoded samples tells where each frame belongs; the
// resampler would cut all but the first frame's worth away.
enum class Overlap { Kept, FollowsOn };

// What shows that a frame that jumped ahead was a real gap: sound resumes from the end of that
// frame, as each frame lasts as long as its samples. Pictures last until the next one, however far
// (a still scene, a slide show), so any picture that does not step back from it goes on from it.
enum class Resumption { NearItsEnd, Onward };

class TimestampGuard {
public:
    // plausibleEnd: how far the input's sound can reach by its stated duration (with slack), on the
    // input clock; 0 or less when the input states none, and then a gap of up to maxGap is kept.
    // A step ahead of at most `jump` is never a jump; a step back of more than maxGap from the
    // frame before is one.
    TimestampGuard(int64_t plausibleEnd, int64_t maxGap, int64_t jump, Overlap overlap = Overlap::Kept,
                   Resumption resumption = Resumption::NearItsEnd);
    explicit TimestampGuard(const TimestampLimits& limits, Overlap overlap = Overlap::Kept,
                            Resumption resumption = Resumption::NearItsEnd)
        : TimestampGuard(limits.plausibleEnd, limits.maxGap, limits.jump, overlap, resumption)
    {}

    // A frame released to the resampler: the one on hold or the one just offered, and what to add
    // to its timestamps.
    struct Release {
        bool held;
        int64_t shift;
    };

    // Frames are offered in arrival order with their start and end. A frame that jumps ahead is
    // held until the next one shows whether the stream went on from it (a real jump) or from
    // where it was (one damaged timestamp); so up to two frames come back, in order.
    std::vector<Release> Offer(int64_t pts, int64_t end);
    // The frame still on hold when the input ends.
    std::optional<Release> Finish();

    // True once a timestamp was moved.
    bool MovedAny() const { return movedAny_; }

private:
    struct Span {
        int64_t pts;
        int64_t end;
    };
    bool Plausible(const Span& held) const;
    Release PlaceHeld(bool keep);
    void TakeCurrent(Span current, std::vector<Release>& out);
    bool WentOnFrom(const Span& held, const Span& current) const;

    const int64_t plausibleEnd_;
    const int64_t maxGap_;
    const int64_t jump_;
    const Overlap overlap_;
    const Resumption resumption_;
    bool started_ = false;
    int64_t expected_ = 0;  // where the sound released so far ends, timestamps moved
    int64_t lastPts_ = 0;  // the last frame released where it came, before any follow-on
    int64_t offset_ = 0;  // added to every timestamp since a jump was taken out
    std::optional<Span> held_;
    bool movedAny_ = false;
};

// Offers an item to the guard and hands on, in order, what it releases: feed(item, shift). The item
// the guard holds waits in onHold until the next one.
template <typename Item, typename Feed>
void AdmitThrough(TimestampGuard& guard, Item& onHold, Item item, int64_t pts, int64_t end, Feed&& feed)
{
    Item previous = std::move(onHold);
    bool released = false;
    for (const TimestampGuard::Release& release : guard.Offer(pts, end)) {
        feed(release.held ? previous : item, release.shift);
        released = released || !release.held;
    }
    if (!released) onHold = std::move(item);
}

}  // namespace vtrans
