#include <sched.h>
#include <unistd.h>

#include "platform/platform.h"

namespace platform {

int ProcessorCount()
{
    // The processors this process may use, which a CPU affinity mask can make fewer than those online.
    cpu_set_t usable;
    CPU_ZERO(&usable);
    if (sched_getaffinity(0, sizeof(usable), &usable) == 0 && CPU_COUNT(&usable) > 0) return CPU_COUNT(&usable);
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

}  // namespace platform
