#pragma once
// What the benchmark programs share: the middle figure of their runs, and a main that says what
// went wrong instead of aborting.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <vector>

namespace bench {

// One slow run does not move it.
inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Runs the benchmark; what it throws (a missing clip, a full disk) is said under its name.
inline int RunSaying(const char* name, int (*run)(int, char**), int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", name, error.what());
    } catch (...) {
        std::fprintf(stderr, "%s: the run failed\n", name);
    }
    return 1;
}

}  // namespace bench
