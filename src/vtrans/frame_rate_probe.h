// The picture rate that a source's timestamps show, for sources whose header states another.
#pragma once

#include <cstdint>
#include <vector>

struct AVFormatContext;

namespace vtrans {

// Pictures per second over the first seconds of the stream, read from a second, private opening
// of the same local file; 0 when it cannot be measured (network input, too few pictures).
double MeasuredFrameRate(const AVFormatContext* input, int streamIndex);

// Pictures per second that timestamps show (any order); 0 for too few.
double PicturesPerSecond(std::vector<int64_t> stamps, double secondsPerUnit);

}  // namespace vtrans
