// The encoder probe's reading of what the encoder printed: reads joined into lines, then size,
// rate and duration picked out of them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/encoder_output.h"
#include "intake/probe_output.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t ReadLimit = 255;
    std::vector<std::string> lines;
    core::LineJoiner wholeLines;
    for (std::size_t offset = 0; offset < size; offset += ReadLimit) {
        const std::size_t count = size - offset < ReadLimit ? size - offset : ReadLimit;
        for (std::string& line : wholeLines.Add(core::ChunkText(reinterpret_cast<const char*>(data + offset), count)))
            lines.push_back(std::move(line));
        intake::OpeningOf(lines, wholeLines.Unfinished());
    }
    lines.push_back(wholeLines.TakeUnfinished());
    intake::ProbeOutputRejected(lines);
    intake::ParseProbeOutput(lines);
    return 0;
}
