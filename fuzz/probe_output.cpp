// The encoder probe's reading of what the encoder printed: reads appended as lines, then size,
// rate and duration picked out of them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "intake/probe_output.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t ReadLimit = 255;
    std::vector<std::string> lines;
    for (std::size_t offset = 0; offset < size; offset += ReadLimit) {
        const std::size_t count = size - offset < ReadLimit ? size - offset : ReadLimit;
        intake::AppendOutputText(lines, intake::ChunkText(reinterpret_cast<const char*>(data + offset), count));
    }
    intake::ProbeOutputRejected(lines);
    intake::ParseProbeOutput(lines);
    return 0;
}
