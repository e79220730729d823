#pragma once
// The media information component: what a file's picture is, read without the encoder.

#include <cstdint>
#include <string>

namespace intake {

// The component's findings for one file.
struct VideoRecord {
    int width = 0;  // both 0 when no readable video stream was found
    int height = 0;
    double frameRate = 0;
    std::string duration;  // "mm:ss" under an hour, "hh:mm:ss" from an hour on
};

class MediaInformationComponent {
public:
    virtual ~MediaInformationComponent() = default;
    // Analyses the file at the path exactly as given. A file that cannot be read gives a record
    // with no picture.
    virtual VideoRecord Analyse(const std::string& fileName) = 0;
};

// The component over the MediaInfo library. The file is read through the platform layer and handed
// to the library as bytes, so no letter of the path is ever re-encoded on the way.
class MediaInfoVideoInfo : public MediaInformationComponent {
public:
    VideoRecord Analyse(const std::string& fileName) override;
};

// A duration in whole seconds as the component writes it.
std::string ComponentDurationText(std::uint64_t seconds);

}  // namespace intake
