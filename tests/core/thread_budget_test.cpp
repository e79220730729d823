// The threads each encoder of a batch may use: quotas as the system writes them, the folders they
// live in, and the processors shared among the jobs at a time.
#include <gtest/gtest.h>

#include "core/thread_budget.h"

namespace {

TEST(ThreadBudget, QuotaTexts)
{
    struct Case {
        std::string cpuMax;
        std::optional<double> quota;
    };
    const Case v2[] = {
        {"max 100000\n", std::nullopt}, {"150000 100000\n", 1.5},   {"400000 100000", 4.0},
        {"50000 100000\n", 0.5},        {"", std::nullopt},         {"0 100000", std::nullopt},
        {"100000", std::nullopt},       {"100000 0", std::nullopt}, {"-1 100000", std::nullopt},
        {"2e5 100000", std::nullopt},
    };
    for (const Case& c : v2) EXPECT_EQ(core::QuotaOfCpuMax(c.cpuMax), c.quota) << c.cpuMax;

    EXPECT_EQ(core::QuotaOfCfs("-1\n", "100000\n"), std::nullopt);
    EXPECT_EQ(core::QuotaOfCfs("250000\n", "100000\n"), 2.5);
    EXPECT_EQ(core::QuotaOfCfs("", ""), std::nullopt);
    EXPECT_EQ(core::QuotaOfCfs("100000", "0"), std::nullopt);
}

TEST(ThreadBudget, QuotaFoldersOfBothHierarchies)
{
    const std::string mounts =
        "36 27 0:32 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
        "37 36 0:33 / /sys/fs/cgroup/cpu,cpuacct rw,relatime shared:9 - cgroup cgroup rw,cpu,cpuacct\n"
        "39 36 0:35 / /sys/fs/cgroup/cpuset rw,relatime - cgroup cgroup rw,cpuset\n"
        "46 36 0:42 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n";
    const core::QuotaFolders folders =
        core::QuotaFoldersOf("3:cpuset:/\n2:cpu,cpuacct:/batch/job7\n0::/user.slice/session-2.scope\n", mounts);
    const std::vector<std::string> v1 = {"/sys/fs/cgroup/cpu,cpuacct/batch/job7", "/sys/fs/cgroup/cpu,cpuacct/batch",
                                         "/sys/fs/cgroup/cpu,cpuacct"};
    const std::vector<std::string> v2 = {"/sys/fs/cgroup/unified/user.slice/session-2.scope",
                                         "/sys/fs/cgroup/unified/user.slice", "/sys/fs/cgroup/unified"};
    EXPECT_EQ(folders.v1, v1);
    EXPECT_EQ(folders.v2, v2);

    // A container sees its own part of the hierarchy mounted at the usual place, the group's
    // path either under the mount's root or already cut to it.
    const std::string container = "100 90 0:30 /kubepods/pod1 /sys/fs/cgroup ro,nosuid - cgroup2 cgroup2 rw\n";
    const std::vector<std::string> inside = {"/sys/fs/cgroup/app", "/sys/fs/cgroup"};
    EXPECT_EQ(core::QuotaFoldersOf("0::/kubepods/pod1/app\n", container).v2, inside);
    EXPECT_EQ(core::QuotaFoldersOf("0::/app\n", container).v2, inside);
    EXPECT_EQ(core::QuotaFoldersOf("0::/\n", container).v2, std::vector<std::string>{"/sys/fs/cgroup"});

    // No mount of a hierarchy, or a list that names none: nowhere to look.
    const core::QuotaFolders none = core::QuotaFoldersOf("0::/user.slice\n1:name=systemd:/\n", "garbage\n");
    EXPECT_TRUE(none.v1.empty());
    EXPECT_TRUE(none.v2.empty());
}

TEST(ThreadBudget, UsableProcessorsAndTheirShares)
{
    struct Case {
        int affinity;
        std::optional<double> quota;
        int jobsAtATime;
        std::vector<int> budgets;
    };
    const Case cases[] = {
        {15, std::nullopt, 1, {15}},
        {15, std::nullopt, 4, {4, 4, 4, 3}},
        {16, std::nullopt, 4, {4, 4, 4, 4}},
        {2, std::nullopt, 4, {1, 1, 1, 1}},  // at least one each, however many at a time
        {15, 2.0, 2, {1, 1}},  // the quota, not the mask, bounds
        {15, 1.5, 1, {2}},  // a part of a processor counts whole
        {15, 0.2, 1, {1}},
        {4, 8.0, 1, {4}},  // a quota above the mask leaves the mask
        {0, std::nullopt, 3, {1, 1, 1}},  // a count that failed still leaves one
        {8, std::nullopt, 0, {8}},  // no jobs at a time reads as one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.affinity << " processors, " << c.jobsAtATime << " at a time");
        EXPECT_EQ(core::ThreadBudgets(core::UsableProcessors(c.affinity, c.quota), c.jobsAtATime), c.budgets);
    }
}

}  // namespace
