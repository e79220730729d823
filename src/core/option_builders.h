#pragma once
// Each video and audio setting as one encoder option text, cut out of the selector's item text.
// None of them fails: an unusual or empty text gives a fixed result.

#include <string>

#include "core/controls.h"

namespace core {

std::string VideoCodecOption(const Selector& videoCodec);
std::string AudioCodecOption(const Selector& audioCodec);
// rowVideoSize is the job row's "Video Size" text: "320 x 240", "0 x 0" or "Unknown".
std::string VideoSizeOption(const std::string& rowVideoSize, const Selector& videoSize);
// A bitrate item gives -b; a constant-quality item ("Quality 20 (CRF)") gives -crf with its level.
std::string VideoBitrateOption(const Selector& videoBitrate);
std::string FrameRateOption(const Selector& videoFramerate);
std::string AudioBitrateOption(const Selector& audioBitrate);
std::string ChannelsOption(const Selector& audioChannels);
std::string SampleRateOption(const Selector& samplingRate);
std::string AspectOption(const Selector& aspectRatio);

// What the volume track bar shows and sends at one position.
struct VolumeStep {
    std::string caption;        // beside the track bar, for example "20%"
    std::string volumeFactor;   // for the encoder, for example "2"
};
VolumeStep VolumeAt(int trackBarPosition);

}  // namespace core
