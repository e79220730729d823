/*
 * Knows by encoder name which frame rates, sample rates and audio bitrates may be used, and moves
 * a wish to the nearest one on the list. A caller asks for the allowed list first and passes it to
 * the matching nearest-value function, which returns the wish unchanged when the list is empty.
 * The size, volume and source frame rate rules work on plain numbers in the same way. Nothing here
 * keeps state between calls beyond constant tables, so the order of calls matters only where one
 * result feeds the next.
 */
#include "encoder_limits.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace vtrans {

namespace {

// A zero denominator counts as rate 0, so an unset rate can be compared without dividing by zero.
double ToDouble(Rational r) { return r.den ? static_cast<double>(r.num) / r.den : 0.0; }

// The rates every player knows; nothing else is written.
const int CommonSampleRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 64000, 88200, 96000};

// Both bounds are inclusive, and a rate inside them still fails when it is in `rejected`.
struct RateRule {
    const char* encoder;
    int minRate;
    int maxRate;
    std::vector<int> rejected;
};

// Measured on the FFmpeg 5.1 build: rates these encoders refuse although
// they list no restriction (or list the rate and fail on it).
const RateRule RateRules[] = {
    {"mp2", 16000, 48000, {8000, 96000}},
    {"mp2fixed", 16000, 48000, {8000, 96000}},
    {"libmp3lame", 8000, 48000, {96000}},
    {"libshine", 32000, 48000, {}},
    {"aac", 7350, 96000, {}},
    {"ac3", 32000, 48000, {}},
    {"ac3_fixed", 32000, 48000, {}},
    {"wmav1", 8000, 48000, {}},
    {"wmav2", 8000, 48000, {}},
    {"libvorbis", 8000, 48000, {}},
};

// Top of the whole-rate list, so a wish for 120 pictures a second ends at 60.
constexpr int FastestWholeRealVideoRate = 60;

}  // namespace

// Only a strictly smaller distance replaces the best so far, so on a tie the earlier entry wins:
// 24.5 between 24 and 25 gives 24 when 24 is listed first.
Rational NearestFrameRate(Rational wanted, const std::vector<Rational>& allowed)
{
    if (allowed.empty()) return wanted;
    const double w = ToDouble(wanted);
    Rational best = allowed.front();
    for (const auto& r : allowed)
        if (std::fabs(ToDouble(r) - w) < std::fabs(ToDouble(best) - w)) best = r;
    return best;
}

Rational FollowTimestamps(Rational header, double measured)
{
    // Written as a negation so that a NaN measurement also falls back to the header.
    if (!(measured > 0) || measured > 1000) return header;
    const double stated = ToDouble(header);
    // Small differences are taken as timestamp jitter: with a header of 25, a measured 25.2 is
    // within 0.25 and 25 stays.
    if (header.IsSet() && std::fabs(measured - stated) <= 0.01 * stated) return header;
    static const Rational standard[] = {{10, 1}, {12, 1},       {25, 2},       {15000, 1001}, {15, 1},
                                        {20, 1}, {24000, 1001}, {24, 1},       {25, 1},       {30000, 1001},
                                        {30, 1}, {50, 1},       {60000, 1001}, {60, 1}};
    const Rational nearest = NearestFrameRate({static_cast<int>(std::lround(measured * 1000)), 1000},
                                              std::vector<Rational>(std::begin(standard), std::end(standard)));
    // Measured 29.96 becomes exactly 30000/1001. Measured 18 is nearest to 20, but 2 is more than
    // the 0.1 allowed, so it is returned as 18000/1000.
    if (std::fabs(measured - ToDouble(nearest)) <= 0.005 * ToDouble(nearest)) return nearest;
    return {static_cast<int>(std::lround(measured * 1000)), 1000};
}

std::vector<Rational> AllowedFrameRates(const std::string& encoderName)
{
    // MPEG-1/2 video codes the rate as an index into this table (the
    // encoders do not list it, they only refuse other rates).
    if (encoderName == "mpeg1video" || encoderName == "mpeg2video")
        return {{24000, 1001}, {24, 1}, {25, 1}, {30000, 1001}, {30, 1}, {50, 1}, {60000, 1001}, {60, 1}};
    // The RealMedia muxer, the only one that stores RealVideo, stamps pictures by their count at a
    // whole rate (29.97 a second would drift by 0.97 pictures a second from the sound).
    if (encoderName == "rv10" || encoderName == "rv20") {
        std::vector<Rational> whole;
        for (int rate = 1; rate <= FastestWholeRealVideoRate; ++rate) whole.push_back({rate, 1});
        return whole;
    }
    return {};
}

const std::vector<FrameSize>& H263FrameSizes()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<FrameSize> sizes = {{128, 96}, {176, 144}, {352, 288}, {704, 576}, {1408, 1152}};
    return sizes;
}

// Distance is the width difference plus the height difference. 640x480 is 64 + 96 = 160 from
// 704x576 and 288 + 192 = 480 from 352x288, so it becomes 704x576. On a tie the earlier entry
// stays.
FrameSize NearestFrameSize(FrameSize wanted, const std::vector<FrameSize>& allowed)
{
    if (allowed.empty()) return wanted;
    FrameSize best = allowed.front();
    // Negative means nothing has been measured yet, since a real distance is at least 0.
    long bestDistance = -1;
    for (const auto& s : allowed) {
        long d = std::labs(static_cast<long>(s.width) - wanted.width) +
            std::labs(static_cast<long>(s.height) - wanted.height);
        if (bestDistance < 0 || d < bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<int> AllowedSampleRates(const std::string& encoderName, const std::vector<int>& encoderList)
{
    // Matches names that begin with "pcm_". A PCM encoder that does list its rates goes through
    // the filter below.
    if (encoderName.rfind("pcm_", 0) == 0 && encoderList.empty()) return {};
    const RateRule* rule = nullptr;
    for (const auto& r : RateRules)
        if (encoderName == r.encoder) rule = &r;
    std::vector<int> out;
    // Walking the common rates keeps the result ascending and within them. For ac3 without a list
    // of its own, 32000, 44100 and 48000 remain.
    for (int rate : CommonSampleRates) {
        if (!encoderList.empty() && std::find(encoderList.begin(), encoderList.end(), rate) == encoderList.end())
            continue;
        if (rule) {
            if (rate < rule->minRate || rate > rule->maxRate) continue;
            if (std::find(rule->rejected.begin(), rule->rejected.end(), rate) != rule->rejected.end()) continue;
        }
        out.push_back(rate);
    }
    return out;
}

int NearestSampleRate(int wanted, const std::vector<int>& allowed) { return NearestValue(wanted, allowed); }

// Shared by sample rates and bitrates. A wish of 40 between 32 and 48 is 8 away from both and
// gives 48.
int NearestValue(int wanted, const std::vector<int>& allowed)
{
    if (allowed.empty()) return wanted;
    int best = allowed.front();
    for (int v : allowed) {
        long d = std::labs(static_cast<long>(v) - wanted);
        long bestD = std::labs(static_cast<long>(best) - wanted);
        // On a tie the higher value keeps more of the signal.
        if (d < bestD || (d == bestD && v > best)) best = v;
    }
    return best;
}

// Depends on the final sample rate, so settle that first: for mp2, a wish of 192 stays 192 at
// 48000 Hz, but the nearest entry at 24000 Hz is 160.
std::vector<int> AllowedAudioBitrates(const std::string& encoderName, int sampleRate)
{
    if (encoderName == "mp2" || encoderName == "mp2fixed") {
        if (sampleRate >= 32000) return {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
        return {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    }
    if (encoderName == "ac3" || encoderName == "ac3_fixed")
        return {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 448, 512, 576, 640};
    if (encoderName == "libmp3lame" || encoderName == "libshine") {
        if (sampleRate >= 32000) return {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
        return {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    }
    return {};
}

long MaxAudioBitrate(const std::string& encoderName, int channels)
{
    // The limit grows with the channels: 256 for mono, 512 for stereo.
    if (encoderName == "libopus") return 256L * channels;
    return 0;
}

double VolumeGain(double volFactor)
{
    // Volume bar values and the level each label promises.
    struct Point {
        double factor;
        double gain;
    };
    // Factors must rise strictly from row to row: the search stops at the first row not below the
    // wish, and the interpolation divides by the gap between neighbours.
    static const Point points[] = {
        {0, 0.0},  {2, 0.2},  {5, 0.4},  {30, 0.6}, {40, 0.8},  {50, 1.0},
        {60, 1.2}, {70, 1.4}, {80, 1.6}, {90, 1.8}, {100, 2.0},
    };
    const size_t n = sizeof(points) / sizeof(points[0]);
    if (volFactor <= points[0].factor) return points[0].gain;
    for (size_t i = 1; i < n; ++i) {
        if (volFactor <= points[i].factor) {
            const Point& a = points[i - 1];
            const Point& b = points[i];
            // Straight line between the two rows: 35 lies halfway from 30 to 40 and gives 0.6 + 5
            // * 0.2 / 10 = 0.7.
            return a.gain + (volFactor - a.factor) * (b.gain - a.gain) / (b.factor - a.factor);
        }
    }
    // Beyond the bar: keep the last slope (2% of level per unit).
    const Point& last = points[n - 1];
    return last.gain + (volFactor - last.factor) * 0.02;
}

int AlignDimension(int value, int multiple)
{
    if (multiple <= 1) return value;
    // Rounds to the nearest multiple, halves upwards: 1080 with 16 gives 1088. A small value such
    // as 5 rounds to 0, which the next line lifts to 16.
    int aligned = (value + multiple / 2) / multiple * multiple;
    return std::max(aligned, multiple);
}

int DimensionMultiple(const std::string& encoderName)
{
    if (encoderName == "rv10") return 16;
    if (encoderName == "rv20") return 4;
    if (encoderName == "h263p") return 4;
    return 2;
}

}  // namespace vtrans
