// Output containers: -f names and file extensions -> muxer.
#pragma once

#include <string>

namespace vtrans {

struct Container {
    std::string muxer;  // FFmpeg muxer name
    bool audioOnly = false;  // never carries a video stream
    std::string videoEncoder;  // default when no -vcodec arrives
    std::string audioEncoder;  // default when no -acodec arrives
    bool realMedia = false;  // stores only RV10/RV20 and AC-3/AAC
    // Stores each picture's own time; the others show pictures by their count, at one rate.
    bool pictureTimes = false;
};

// -f after -i wins over the extension. Returns false when neither names a
// container this program writes.
bool ChooseContainer(const std::string& formatName, const std::string& outputPath, Container& container);

std::string ExtensionOf(const std::string& path);  // lower-case, without the dot

}  // namespace vtrans
