// What each encoder accepts, and the nearest accepted value to a wish.
#pragma once

#include <string>
#include <vector>

#include "settings.h"

namespace vtrans {

// Nearest entry of `allowed` to `wanted` (by value); `wanted` when empty.
Rational NearestFrameRate(Rational wanted, const std::vector<Rational>& allowed);

// The source's picture rate: the header's, unless the rate its timestamps show (`measured`, 0 when
// unknown) differs from it by more than 1%; then the measured one, as the standard rate it is
// nearest to when that lies within 0.5%.
Rational FollowTimestamps(Rational header, double measured);

// Rates an encoder can signal; empty when it takes any rate.
std::vector<Rational> AllowedFrameRates(const std::string& encoderName);

struct FrameSize {
    int width;
    int height;
};
// H.263 (not H.263+) carries only the five standard picture sizes.
const std::vector<FrameSize>& H263FrameSizes();
FrameSize NearestFrameSize(FrameSize wanted, const std::vector<FrameSize>& allowed);

// Rates a run may write for this encoder: the encoder's own list when it
// gives one (`encoderList`, may be empty), narrowed by the rejections known
// for this FFmpeg build, always within the common rates. Empty for PCM, which
// takes any rate.
std::vector<int> AllowedSampleRates(const std::string& encoderName, const std::vector<int>& encoderList);
int NearestSampleRate(int wanted, const std::vector<int>& allowed);

// Bitrates (kbit/s) that an encoder with a fixed table accepts at this
// sample rate; empty when the encoder takes any bitrate.
std::vector<int> AllowedAudioBitrates(const std::string& encoderName, int sampleRate);
int NearestValue(int wanted, const std::vector<int>& allowed);
// The highest bitrate (kbit/s) an encoder takes for this many channels; 0 when it sets no limit.
long MaxAudioBitrate(const std::string& encoderName, int channels);

// -vol_factor -> amplitude factor. The volume bar sends a few fixed values;
// each must give the level its label shows.
double VolumeGain(double volFactor);

// Even dimensions for encoders that work on 2x2 chroma blocks, multiples of
// 16 where the encoder needs whole macroblocks.
int AlignDimension(int value, int multiple);
int DimensionMultiple(const std::string& encoderName);

}  // namespace vtrans
