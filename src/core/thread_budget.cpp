#include "core/thread_budget.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace core {

namespace {

// A whole number of microseconds above 0, read from the whole text; nullopt otherwise.
std::optional<double> PositiveMicros(const std::string& text)
{
    std::istringstream in(text);
    long long micros = 0;
    std::string rest;
    if (!(in >> micros) || micros <= 0 || (in >> rest)) return std::nullopt;
    return static_cast<double>(micros);
}

std::optional<double> Ratio(std::optional<double> quota, std::optional<double> period)
{
    if (!quota || !period) return std::nullopt;
    return *quota / *period;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

bool HasCpuController(const std::string& commaList)
{
    std::istringstream in(commaList);
    for (std::string name; std::getline(in, name, ',');)
        if (name == "cpu") return true;
    return false;
}

struct CgroupMount {
    std::string root;  // the folder of the hierarchy the mount shows at its mount point
    std::string mountPoint;
};

// The mounts of the v2 hierarchy and of the v1 hierarchy that holds the CPU controller.
struct CpuMounts {
    std::optional<CgroupMount> v2;
    std::optional<CgroupMount> v1;
};

CpuMounts CpuMountsOf(const std::string& mountInfo)
{
    CpuMounts mounts;
    std::istringstream in(mountInfo);
    for (std::string line; std::getline(in, line);) {
        // id parent device root mount-point options [optional...] - type source super-options
        const std::vector<std::string> fields = Fields(line);
        const auto dash = std::find(fields.begin(), fields.end(), "-");
        if (fields.size() < 5 || dash == fields.end() || fields.end() - dash < 2) continue;
        const CgroupMount mount{fields[3], fields[4]};
        const std::string& type = dash[1];
        if (type == "cgroup2" && !mounts.v2) mounts.v2 = mount;
        if (type == "cgroup" && fields.end() - dash >= 4 && HasCpuController(dash[3]) && !mounts.v1) mounts.v1 = mount;
    }
    return mounts;
}

// The group's folder and those above it up to the mount point, innermost first.
std::vector<std::string> FoldersUpFrom(const CgroupMount& mount, std::string group)
{
    // A mount of part of the hierarchy (a container's) shows the group's folder below its root.
    if (mount.root != "/" && group.starts_with(mount.root)) group.erase(0, mount.root.size());
    while (!group.empty() && group.back() == '/') group.pop_back();
    std::vector<std::string> folders;
    for (;;) {
        folders.push_back(mount.mountPoint + group);
        const std::size_t slash = group.rfind('/');
        if (slash == std::string::npos) break;
        group.erase(slash);
    }
    return folders;
}

}  // namespace

std::optional<double> QuotaOfCpuMax(const std::string& cpuMax)
{
    const std::vector<std::string> fields = Fields(cpuMax);
    if (fields.size() != 2) return std::nullopt;
    return Ratio(PositiveMicros(fields[0]), PositiveMicros(fields[1]));
}

std::optional<double> QuotaOfCfs(const std::string& quotaMicros, const std::string& periodMicros)
{
    return Ratio(PositiveMicros(quotaMicros), PositiveMicros(periodMicros));
}

QuotaFolders QuotaFoldersOf(const std::string& procCgroup, const std::string& mountInfo)
{
    const CpuMounts mounts = CpuMountsOf(mountInfo);
    QuotaFolders folders;
    std::istringstream in(procCgroup);
    for (std::string line; std::getline(in, line);) {
        // hierarchy-id:controllers:path; the v2 hierarchy is "0::path".
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string group = line.substr(second + 1);
        if (line.substr(0, first) == "0" && controllers.empty() && mounts.v2)
            folders.v2 = FoldersUpFrom(*mounts.v2, group);
        else if (HasCpuController(controllers) && mounts.v1)
            folders.v1 = FoldersUpFrom(*mounts.v1, group);
    }
    return folders;
}

int UsableProcessors(int affinityCount, std::optional<double> quota)
{
    int usable = std::max(1, affinityCount);
    if (quota && *quota > 0) usable = std::min(usable, static_cast<int>(std::ceil(*quota - 1e-9)));
    return std::max(1, usable);
}

std::vector<int> ThreadBudgets(int processors, int jobsAtATime)
{
    const int jobs = std::max(1, jobsAtATime);
    const int share = std::max(1, processors) / jobs;
    const int leftOver = std::max(1, processors) % jobs;
    std::vector<int> budgets;
    budgets.reserve(static_cast<std::size_t>(jobs));
    for (int job = 0; job < jobs; ++job) budgets.push_back(std::max(1, share + (job < leftOver ? 1 : 0)));
    return budgets;
}

}  // namespace core
