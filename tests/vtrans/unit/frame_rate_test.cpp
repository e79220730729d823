// The picture rate that timestamps show: exact for rounded stamps, the typical spacing of uneven
// ones, unmoved by a damaged one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "frame_rate_probe.h"

namespace vtrans {
namespace {

// Millisecond stamps of `count` pictures at `rate`, rounded as RealMedia stores them.
std::vector<int64_t> StampsAt(double rate, int count)
{
    std::vector<int64_t> stamps;
    stamps.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) stamps.push_back(std::llround(i * 1000.0 / rate));
    return stamps;
}

TEST(PicturesPerSecond, FollowsTheStampsAndPassesOverDamage)
{
    struct Case {
        const char* name;
        std::vector<int64_t> stamps;
        double rate;
    };
    std::vector<Case> cases = {
        {"steady 25", StampsAt(25, 120), 25},
        {"29.97 rounded to milliseconds", StampsAt(30000.0 / 1001, 120), 30000.0 / 1001},
        {"too few pictures", StampsAt(25, 4), 0},
        {"pictures at uneven times and a pause: the median spacing",
         {0,    66,   133,  200,  333,  400,  466,  600,  800,  866,  1000, 1200,
          1400, 4300, 4400, 4500, 4633, 4900, 5100, 5166, 5300, 5500, 5700},
         5.0 / 0.668},
        {"a slide show", {0, 2400, 4900, 7200, 9600}, 1 / 2.4},
    };
    auto damaged = StampsAt(25, 120);
    damaged[60] += int64_t{9000} * 1000;  // one timestamp 9000 s ahead
    cases.push_back({"one damaged timestamp", damaged, 25});
    auto outOfOrder = StampsAt(25, 120);
    std::swap(outOfOrder[10], outOfOrder[11]);
    cases.push_back({"display order differs from arrival", outOfOrder, 25});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(PicturesPerSecond(c.stamps, 0.001), c.rate, 0.01);
    }
}

}  // namespace
}  // namespace vtrans
