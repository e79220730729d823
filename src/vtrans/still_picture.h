// Still mode: one picture of the input, taken at a time and sent through the video stream's filter
// chain (size, bars, aspect), written as a PNG file, so a preview shows what the conversion makes.
#pragma once

#include <string>

struct AVFormatContext;

namespace vtrans {

struct StreamParts;

// Geometry of the written picture, as the "Still: " line reports it.
struct StillFacts {
    int frameWidth = 0, frameHeight = 0;  // the whole picture, bars included
    int pictureWidth = 0, pictureHeight = 0;  // the source's picture inside the bars
    int aspectNum = 1, aspectDen = 1;  // the display aspect ratio of the whole picture
    int sourceWidth = 0, sourceHeight = 0;  // the decoded source picture
};

// Seeks to `seconds` from the input's start (a moment past the end gives the last picture), decodes
// up to the first picture at or after it, sends it through parts' chain and writes the PNG to path.
// Throws Failure; a file left half-written is removed.
StillFacts WriteStillPicture(AVFormatContext* input, StreamParts& parts, double seconds, const std::string& path);

// "Still: 640x480, picture 640x366, aspect 4:3, source 560x320"
std::string StillLine(const StillFacts& facts);

}  // namespace vtrans
