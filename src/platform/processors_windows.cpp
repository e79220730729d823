#include <windows.h>

#include <bit>
#include <optional>

#include "core/thread_budget.h"
#include "platform/platform.h"

namespace platform {

namespace {

int AffinityCount()
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        return std::popcount(static_cast<unsigned long long>(process));
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors > 0 ? static_cast<int>(info.dwNumberOfProcessors) : 1;
}

// A job object's hard cap on the CPU rate, as processors: the rate is in hundredths of a percent
// of every processor of the machine.
std::optional<double> JobObjectQuota()
{
    JOBOBJECT_CPU_RATE_CONTROL_INFORMATION rate{};
    if (!QueryInformationJobObject(nullptr, JobObjectCpuRateControlInformation, &rate, sizeof(rate), nullptr))
        return std::nullopt;
    const DWORD capped = JOB_OBJECT_CPU_RATE_CONTROL_ENABLE | JOB_OBJECT_CPU_RATE_CONTROL_HARD_CAP;
    if ((rate.ControlFlags & capped) != capped || rate.CpuRate == 0) return std::nullopt;
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return static_cast<double>(rate.CpuRate) / 10000.0 * static_cast<double>(info.dwNumberOfProcessors);
}

}  // namespace

int ProcessorCount() { return core::UsableProcessors(AffinityCount(), JobObjectQuota()); }

}  // namespace platform
