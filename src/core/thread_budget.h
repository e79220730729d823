#pragma once
// How many threads each encoder of a batch may use: the processors the program may run on (its
// affinity mask, cut by a CPU quota of its control group) shared among the jobs that run at once.
// Pure functions over the texts the system shows; the platform layer reads them.

#include <optional>
#include <string>
#include <vector>

namespace core {

// The processors a CPU quota allows, from a cgroup v2 "cpu.max" text ("150000 100000" is 1.5);
// nullopt for "max" (no quota) or a text that says nothing readable.
std::optional<double> QuotaOfCpuMax(const std::string& cpuMax);

// The same from cgroup v1's "cpu.cfs_quota_us" and "cpu.cfs_period_us" texts; "-1" is no quota.
std::optional<double> QuotaOfCfs(const std::string& quotaMicros, const std::string& periodMicros);

// The folders whose quota files bound this process: for each CPU controller in the process's
// cgroup list (/proc/self/cgroup), its folder under the controller's mount (from
// /proc/self/mountinfo) and every folder above it up to the mount, innermost first. A v2 folder
// holds "cpu.max"; a v1 folder "cpu.cfs_quota_us" and "cpu.cfs_period_us".
struct QuotaFolders {
    std::vector<std::string> v2;
    std::vector<std::string> v1;
};
QuotaFolders QuotaFoldersOf(const std::string& procCgroup, const std::string& mountInfo);

// The processors the program may use: those of its affinity mask, fewer when a quota allows less
// (a part of a processor counts as a whole one); at least 1.
int UsableProcessors(int affinityCount, std::optional<double> quota);

// The threads of each of `jobsAtATime` encoders running at once over `processors`: an even share,
// the processors left over going one each to the first jobs; at least one each.
std::vector<int> ThreadBudgets(int processors, int jobsAtATime);

}  // namespace core
