#pragma once
// Each video and audio setting: first the value its option carries, cut out of the chosen item's
// text once when a batch starts, then that value as one encoder option text. None of them fails:
// an unusual or empty text gives a fixed result.

#include <optional>
#include <string>

#include "core/job.h"

namespace core {

std::string VideoCodecOf(const Chosen& videoCodec);
std::string AudioCodecOf(const Chosen& audioCodec);
// rowVideoSize is the job row's "Video Size" text: "320 x 240", "0 x 0" or "Unknown".
std::string VideoSizeOf(const std::string& rowVideoSize, const Chosen& videoSize);
// A bitrate item gives a bitrate; a constant-quality item ("Quality 20 (CRF)") its level.
VideoBitrateSetting VideoBitrateOf(const Chosen& videoBitrate);
FrameRateSetting FrameRateOf(const Chosen& videoFramerate);
std::optional<std::string> AudioBitrateOf(const Chosen& audioBitrate);
ChannelsSetting ChannelsOf(const Chosen& audioChannels);
std::optional<std::string> SampleRateOf(const Chosen& samplingRate);
AspectSetting AspectOf(const Chosen& aspectRatio);

std::string VideoCodecOption(const std::string& codec);
std::string AudioCodecOption(const std::string& codec);
std::string VideoSizeOption(const std::string& size);
std::string VideoBitrateOption(const VideoBitrateSetting& bitrate);  // -b, or -crf with its level
std::string FrameRateOption(const FrameRateSetting& rate);
std::string AudioBitrateOption(const std::optional<std::string>& kilobits);
std::string ChannelsOption(ChannelsSetting channels);
std::string SampleRateOption(const std::optional<std::string>& hertz);
std::string AspectOption(AspectSetting aspect);

// What the volume track bar shows and sends at one position.
struct VolumeStep {
    std::string caption;  // beside the track bar, for example "20%"
    std::string volumeFactor;  // for the encoder, for example "2"
};
VolumeStep VolumeAt(int trackBarPosition);

}  // namespace core
