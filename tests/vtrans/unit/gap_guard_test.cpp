// The sound gap guard: which timestamp jumps are kept for the resampler to fill and which are
// damage that it takes out.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "timestamp_guard.h"

namespace vtrans {
namespace {

// Timestamps in seconds, frames of one second each, as the audio stage hands them over: the
// start of each frame where it finally lands, in the order they reach the resampler.
std::vector<int64_t> Landings(TimestampGuard& guard, const std::vector<int64_t>& starts)
{
    std::vector<int64_t> out;
    int64_t heldStart = 0;
    for (const int64_t start : starts) {
        bool released = false;
        for (const auto& release : guard.Offer(start, start + 1)) {
            out.push_back((release.held ? heldStart : start) + release.shift);
            released = released || !release.held;
        }
        if (!released) heldStart = start;
    }
    if (const auto last = guard.Finish()) out.push_back(heldStart + last->shift);
    return out;
}

// One run through the guard. starts and landed pair up by position, so they have the same length:
// frames are shifted but none is dropped or added.
struct GapCase {
    const char* name;
    int64_t plausibleEnd;  // 0: the input states no duration
    std::vector<int64_t> starts;
    std::vector<int64_t> landed;
    bool moved;
};

TEST(TimestampGuard, KeepsRealGapsAndTakesOutJumpsNoStreamHas)
{
    const GapCase cases[] = {
        {"steady", 20, {0, 1, 2, 3}, {0, 1, 2, 3}, false},
        {"a step of a second stays for the resampler", 20, {0, 1, 3, 4}, {0, 1, 3, 4}, false},
        {"a real gap within the stated duration", 20, {0, 1, 8, 9}, {0, 1, 8, 9}, false},
        {"one damaged timestamp far ahead", 20, {0, 1, 9000, 3, 4}, {0, 1, 2, 3, 4}, true},
        {"one damaged timestamp within the duration", 20, {0, 1, 15, 3, 4}, {0, 1, 2, 3, 4}, true},
        {"the stream jumps far ahead and goes on from there", 20, {0, 1, 9000, 9001, 9002}, {0, 1, 2, 3, 4}, true},
        {"a jump past the stated duration at the very end", 20, {0, 1, 9000}, {0, 1, 2}, true},
        {"a real gap that ends the input", 20, {0, 1, 10}, {0, 1, 10}, false},
        {"two damaged timestamps in a row", 20, {0, 1, 5000, 7000, 4}, {0, 1, 2, 3, 4}, true},
        {"a later jump after one taken out", 20, {0, 9000, 9001, 19000, 19001}, {0, 1, 2, 3, 4}, true},
        {"pictures stepping back are left to the rate filter", 20, {0, 1, 2, 0, 1}, {0, 1, 2, 0, 1}, false},
        {"a damaged run far ahead, then the stream's own clock again",
         20,
         {0, 1, 9000, 9001, 4, 5},
         {0, 1, 2, 3, 4, 5},
         true},
        {"the stream goes far back and on from there", 200, {100, 101, 102, 10, 11}, {100, 101, 102, 103, 104}, true},
        {"one damaged timestamp far back", 200, {100, 101, 102, -9000, 104, 105}, {100, 101, 102, 103, 104, 105}, true},
        {"no duration: a gap of half a minute stays", 0, {0, 1, 25, 26}, {0, 1, 25, 26}, false},
        {"no duration: a gap of an hour goes", 0, {0, 1, 3600, 3601}, {0, 1, 2, 3}, true},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(c.name);
        TimestampGuard guard(c.plausibleEnd, 30, 1);
        EXPECT_EQ(Landings(guard, c.starts), c.landed);
        EXPECT_EQ(guard.MovedAny(), c.moved);
    }
}

// Sound that starts inside what came before follows on, as its samples count; the jumps the guard
// takes out stay damage.
TEST(TimestampGuard, SoundFollowsOnWhereTheContainerStampsTooEarly)
{
    std::vector<int64_t> standingStill(45, 0), counted(45);
    std::iota(counted.begin(), counted.end(), int64_t{0});
    std::vector<int64_t> stillThenJump(45, 0), stillThenJumpLanded = counted;
    stillThenJump[40] = 9000;
    const GapCase cases[] = {
        {"every packet stamped 0, longer than any gap", 0, standingStill, counted, false},
        {"every packet stamped 0 within a stated duration", 50, standingStill, counted, false},
        {"two frames to one stamp", 20, {0, 0, 2, 2, 4, 4}, {0, 1, 2, 3, 4, 5}, false},
        {"a clock that starts again", 20, {0, 1, 2, 0, 1}, {0, 1, 2, 3, 4}, false},
        {"a real gap still stays", 20, {0, 1, 8, 9}, {0, 1, 8, 9}, false},
        {"one damaged timestamp in a clock that stands still", 0, stillThenJump, stillThenJumpLanded, true},
        {"one damaged timestamp far ahead", 20, {0, 1, 9000, 3, 4}, {0, 1, 2, 3, 4}, true},
        {"a damaged run far ahead, then the stream's own clock again",
         20,
         {0, 1, 9000, 9001, 4, 5},
         {0, 1, 2, 3, 4, 5},
         true},
        {"the stream goes far back and on from there", 200, {100, 101, 102, 10, 11}, {100, 101, 102, 103, 104}, true},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(c.name);
        TimestampGuard guard(c.plausibleEnd, 30, 1, Overlap::FollowsOn);
        EXPECT_EQ(Landings(guard, c.starts), c.landed);
        EXPECT_EQ(guard.MovedAny(), c.moved);
    }
}

// A picture lasts until the next one: a still scene or a slide show is no damage however long its
// pauses, while pictures that step back, or reach past the input's length, still are.
TEST(TimestampGuard, PicturesKeepLongPausesAndStayStrictAboutTheRest)
{
    const GapCase cases[] = {
        {"a slide show", 20, {0, 3, 6, 9, 12}, {0, 3, 6, 9, 12}, false},
        {"a long pause in moving pictures", 20, {0, 1, 2, 5, 6, 7}, {0, 1, 2, 5, 6, 7}, false},
        {"a slide show ending on a pause", 20, {0, 3, 6, 9}, {0, 3, 6, 9}, false},
        {"no duration: pauses up to the longest gap", 0, {0, 10, 20, 30}, {0, 10, 20, 30}, false},
        {"one damaged timestamp within the duration, then back", 20, {0, 1, 15, 3, 4}, {0, 1, 2, 3, 4}, true},
        {"a jump far past the stated duration", 20, {0, 1, 9000, 9001, 9002}, {0, 1, 2, 3, 4}, true},
        {"a slide show that outruns the stated duration", 20, {0, 8, 16, 24}, {0, 8, 16, 17}, true},
        {"the stream goes far back and on from there", 200, {100, 101, 102, 10, 11}, {100, 101, 102, 103, 104}, true},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(c.name);
        TimestampGuard guard(c.plausibleEnd, 30, 1, Overlap::Kept, Resumption::Onward);
        EXPECT_EQ(Landings(guard, c.starts), c.landed);
        EXPECT_EQ(guard.MovedAny(), c.moved);
    }
}

}  // namespace
}  // namespace vtrans
