// What the stages publish for the progress lines, read by the report while
// they run.
#pragma once

#include <atomic>
#include <cstdint>

namespace vtrans {

struct ProgressBoard {
    std::atomic<int64_t> videoFrames{0};  // pictures handed to the video encoder
    std::atomic<double> quality{0};  // of the last picture encoded
    std::atomic<double> writtenSeconds{0};  // furthest end of an encoded packet
    std::atomic<int64_t> bytes{0};  // furthest point of the output written

    void RaiseWrittenSeconds(double seconds)
    {
        double seen = writtenSeconds.load(std::memory_order_relaxed);
        while (seconds > seen && !writtenSeconds.compare_exchange_weak(seen, seconds)) {}
    }
};

}  // namespace vtrans
