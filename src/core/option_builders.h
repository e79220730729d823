#pragma once
// Each video and audio setting as one encoder option text, cut out of the selector's item text.
// None of them fails: an unusual or empty text gives a fixed result.

#include <string>

#include "core/controls.h"

namespace core {

std::string VideoCodecOption(const Selector& comboVideoCodec);
std::string AudioCodecOption(const Selector& comboAudioCodec);
// rowVideoSize is the job row's "Video Size" text: "320 x 240", "0 x 0" or "Unknown".
std::string VideoSizeOption(const std::string& rowVideoSize, const Selector& comboVideoSize);
// A bitrate item gives -b; a constant-quality item ("Quality 20 (CRF)") gives -crf with its level.
std::string VideoBitrateOption(const Selector& comboVideoBitrate);
std::string FrameRateOption(const Selector& comboVideoFramerate);
std::string AudioBitrateOption(const Selector& comboAudioBitrate);
std::string ChannelsOption(const Selector& comboAudioChannel);
std::string SampleRateOption(const Selector& comboSamplingRate);
std::string AspectOption(const Selector& comboAspectRatio);

// What the volume track bar shows and sends at one position.
struct VolumeStep {
    std::string caption;        // Label14, for example "20%"
    std::string volumeFactor;   // for the encoder, for example "2"
};
VolumeStep VolumeAt(int trackBarPosition);

}  // namespace core
