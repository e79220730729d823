// Prints the processors the platform layer finds this process may use, for the tests that start
// it under an affinity mask or inside a control group with a CPU quota.
#include <cstdio>

#include "platform/platform.h"

int main()
{
    std::printf("%d\n", platform::ProcessorCount());
    return 0;
}
