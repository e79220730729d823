// The runner's examination of what the encoder prints: one read's bytes, cut into lines at CR LF,
// each line read for frames, size, duration, time and error texts.
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstdlib>

#include "core/encoder_output.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The runner reads at most 255 bytes at a time; longer input is several reads.
    constexpr std::size_t ReadLimit = 255;
    int durationSeconds = 0;
    for (std::size_t offset = 0; offset < size; offset += ReadLimit) {
        const std::size_t count = size - offset < ReadLimit ? size - offset : ReadLimit;
        const std::string text = core::ChunkText(reinterpret_cast<const char*>(data + offset), count);
        if (text.size() > count) std::abort();
        for (const std::string& line : core::SplitAtCrLf(text)) {
            core::FramesTextOf(line);
            core::OutputSizeTextOf(line);
            if (const auto duration = core::DurationOf(line)) {
                if (duration->seconds < 0) std::abort();
                durationSeconds = duration->seconds == 0 ? 1 : duration->seconds;
            }
            if (const auto seconds = core::ReportedTimeOf(line)) {
                if (!(*seconds >= 0)) std::abort();
                if (durationSeconds > 0 && std::isnan(core::ProgressPercent(*seconds, durationSeconds))) std::abort();
            }
            core::IsInputOpenedLine(line);
            core::HasErrorText(line);
            core::HasUnsupportedCodec(line);
            core::FileFaultOf(line);
            core::TrimBlanks(line);
        }
    }
    return 0;
}
