// The processors the program may use, read by a child started under a real affinity mask and in a
// real control group with a CPU quota.
#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// What the child prints, started through the shell with that prefix; -1 when it printed nothing.
int ChildCount(const std::string& prefix)
{
    const std::string command = prefix + " " PROCESSOR_COUNT_CHILD;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    int count = -1;
    if (std::fscanf(pipe, "%d", &count) != 1) count = -1;
    pclose(pipe);
    return count;
}

std::vector<int> OwnProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return cpus;
    for (std::size_t cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) cpus.push_back(static_cast<int>(cpu));
    return cpus;
}

TEST(ProcessorCount, FollowsTheAffinityMaskItRunsUnder)
{
    if (std::system("command -v taskset >/dev/null 2>&1") != 0) GTEST_SKIP() << "no taskset";
    const std::vector<int> cpus = OwnProcessors();
    ASSERT_FALSE(cpus.empty());
    EXPECT_EQ(ChildCount("taskset -c " + std::to_string(cpus[0])), 1);
    if (cpus.size() >= 2) {
        EXPECT_EQ(ChildCount("taskset -c " + std::to_string(cpus[0]) + "," + std::to_string(cpus[1])), 2);
    }
    EXPECT_LE(platform::ProcessorCount(), static_cast<int>(cpus.size()));
}

// A control group of the v1 CPU controller of its own, removed at the end.
class QuotaGroup {
public:
    QuotaGroup()
    {
        const fs::path controller = "/sys/fs/cgroup/cpu";
        if (!fs::exists(controller / "cpu.cfs_quota_us")) return;
        const fs::path path = controller / ("reelvane-test-" + std::to_string(getpid()));
        std::error_code error;
        if (fs::create_directory(path, error)) path_ = path;
    }
    ~QuotaGroup()
    {
        std::error_code error;
        if (!path_.empty()) fs::remove(path_, error);
    }
    bool Made() const { return !path_.empty(); }
    bool SetQuota(long long quotaMicros, long long periodMicros) const
    {
        std::ofstream(path_ / "cpu.cfs_period_us") << periodMicros;
        std::ofstream quota(path_ / "cpu.cfs_quota_us");
        quota << quotaMicros;
        quota.flush();
        return quota.good();
    }
    // A shell prefix that moves the started program into the group first.
    std::string Inside() const { return "sh -c 'echo $$ > " + (path_ / "cgroup.procs").string() + " && exec \"$0\"'"; }

private:
    fs::path path_;
};

TEST(ProcessorCount, AControlGroupsQuotaBoundsIt)
{
    const int affinity = static_cast<int>(OwnProcessors().size());
    if (affinity < 2) GTEST_SKIP() << "one processor: no quota can be told from the mask";
    QuotaGroup group;
    if (!group.Made()) GTEST_SKIP() << "no v1 CPU controller this test may make a group in";
    // One and a half processors' time: two threads can use it.
    ASSERT_TRUE(group.SetQuota(150000, 100000));
    EXPECT_EQ(ChildCount(group.Inside()), 2);
    ASSERT_TRUE(group.SetQuota(-1, 100000));
    EXPECT_EQ(ChildCount(group.Inside()), affinity);
}

}  // namespace
