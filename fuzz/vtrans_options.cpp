// The encoder's option parser: the input split at NUL bytes into arguments, as a process gets them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0')
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    const vtrans::Settings s = vtrans::ParseOptions(args);
    // Every rate and buffer handed on can be turned into bits without overflow.
    for (const long k : {s.videoBitrateK, s.audioBitrateK, s.maxrateK, s.minrateK, s.bufsizeKiB})
        if (k > vtrans::MaxKbit) std::abort();
    return 0;
}
