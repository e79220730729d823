#pragma once
// Each video and audio setting as one encoder option text, cut out of the chosen item's text.
// None of them fails: an unusual or empty text gives a fixed result.

#include <string>

#include "core/job.h"

namespace core {

std::string VideoCodecOption(const Chosen& videoCodec);
std::string AudioCodecOption(const Chosen& audioCodec);
// rowVideoSize is the job row's "Video Size" text: "320 x 240", "0 x 0" or "Unknown".
std::string VideoSizeOption(const std::string& rowVideoSize, const Chosen& videoSize);
// A bitrate item gives -b; a constant-quality item ("Quality 20 (CRF)") gives -crf with its level.
std::string VideoBitrateOption(const Chosen& videoBitrate);
std::string FrameRateOption(const Chosen& videoFramerate);
std::string AudioBitrateOption(const Chosen& audioBitrate);
std::string ChannelsOption(const Chosen& audioChannels);
std::string SampleRateOption(const Chosen& samplingRate);
std::string AspectOption(const Chosen& aspectRatio);

// What the volume track bar shows and sends at one position.
struct VolumeStep {
    std::string caption;  // beside the track bar, for example "20%"
    std::string volumeFactor;  // for the encoder, for example "2"
};
VolumeStep VolumeAt(int trackBarPosition);

}  // namespace core
