#include <sched.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/thread_budget.h"
#include "platform/platform.h"

namespace platform {

namespace {

std::string FileText(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int AffinityCount()
{
    cpu_set_t usable;
    CPU_ZERO(&usable);
    if (sched_getaffinity(0, sizeof(usable), &usable) == 0 && CPU_COUNT(&usable) > 0) return CPU_COUNT(&usable);
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

// The tightest CPU quota of the process's control group and of every group above it.
std::optional<double> CgroupQuota()
{
    const core::QuotaFolders folders =
        core::QuotaFoldersOf(FileText("/proc/self/cgroup"), FileText("/proc/self/mountinfo"));
    std::optional<double> tightest;
    auto keep = [&](std::optional<double> quota) {
        if (quota && (!tightest || *quota < *tightest)) tightest = quota;
    };
    for (const std::string& folder : folders.v2) keep(core::QuotaOfCpuMax(FileText(folder + "/cpu.max")));
    for (const std::string& folder : folders.v1)
        keep(core::QuotaOfCfs(FileText(folder + "/cpu.cfs_quota_us"), FileText(folder + "/cpu.cfs_period_us")));
    return tightest;
}

}  // namespace

int ProcessorCount() { return core::UsableProcessors(AffinityCount(), CgroupQuota()); }

}  // namespace platform
