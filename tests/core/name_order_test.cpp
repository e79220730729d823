#include "core/name_order.h"
#include "core/media_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct OrderCase {
    const char* before;
    const char* after;
};

}  // namespace

TEST(NaturalLess, OrdersAsTheFileManagerDoes)
{
    const OrderCase cases[] = {
        {"Part 2.rm", "part 10.rm"},  // digit runs by value, letters without case
        {"clip9", "clip10"},
        {"clip 9b", "clip 10a"},
        {"a", "B"},  // case ignored: a before B although 'B' < 'a' in bytes
        {"abc", "abcd"},  // a prefix first
        {"track", "track1"},
        {"x1y", "x01z"},  // leading zeros do not count, the rest decides
        {"007", "7"},  // equal value: the bytes decide, so the order is total
        {"File", "file"},  // equal without case: bytes again
        {"99999999999999999999", "100000000000000000000"},  // runs longer than any integer type
        {"song.ra", "song.rm"},
        {"0", "a"},
    };
    for (const auto& [before, after] : cases) {
        EXPECT_TRUE(core::NaturalLess(before, after)) << before << " < " << after;
        EXPECT_FALSE(core::NaturalLess(after, before)) << after << " !< " << before;
    }
    EXPECT_FALSE(core::NaturalLess("same", "same"));
}

TEST(NaturalLess, SortsAListWithoutSurprises)
{
    std::vector<std::string> names = {"ep10.rm", "Ep2.rm", "ep1.rm", "EP01.rm", "extra.rm", "ep 3.rm"};
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return core::NaturalLess(a, b); });
    const std::vector<std::string> expected = {"ep 3.rm", "EP01.rm", "ep1.rm", "Ep2.rm", "ep10.rm", "extra.rm"};
    EXPECT_EQ(names, expected);
}

TEST(IsRealMediaPath, KnowsTheFourExtensionsInAnyCase)
{
    for (const char* path : {"a.rm", "a.RMVB", "/x/b.Ram", "c.ra", "dots.in.name.rM"})
        EXPECT_TRUE(core::IsRealMediaPath(path)) << path;
    for (const char* path : {"a.rmx", "a.mp3", "rm", "/folder.rm/file", "a.r", "a.rm.bak", ".rmvbx"})
        EXPECT_FALSE(core::IsRealMediaPath(path)) << path;
}
