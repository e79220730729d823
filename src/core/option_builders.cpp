/*
 * Works in two steps that meet only in the values passed between them: one set of functions cuts a
 * value out of a chosen item's text or index, the other wraps such a value into one encoder
 * option. An unset setting, an empty optional or an empty size becomes an empty option text.
 * Positions in texts are 1-based with 0 for not found, so a missing unit asks FirstChars for a
 * negative count.
 */
#include "core/option_builders.h"

#include <string_view>

#include "core/text_rules.h"

namespace core {

namespace {

// 1-based position of the first occurrence, 0 when absent.
long PositionOf(const std::string& text, const std::string& searched)
{
    const size_t at = text.find(searched);
    return at == std::string::npos ? 0 : static_cast<long>(at) + 1;
}

// The number in front of its unit: everything up to the blank before the unit's first letter.
std::string ValueBeforeUnit(const std::string& text, const std::string& unitLetter)
{
    // In "128 Kbps" the K is at position 5, and taking 2 off leaves the three characters "128".
    // The search minds letter case and stops at the first match.
    return FirstChars(text, PositionOf(text, unitLetter) - 2);
}

// Only a side that reads exactly "0" counts, so blanks must be gone before the call. Without an x
// the whole text is the left side and the right one is empty.
bool HasZeroSide(const std::string& size)
{
    const size_t x = size.find('x');
    const std::string left = size.substr(0, x);
    const std::string right = x == std::string::npos ? std::string() : size.substr(x + 1);
    return left == "0" || right == "0";
}

constexpr const char* FallbackSize = "176x144";

// A constant-quality item of the video bitrate selector reads "Quality 20 (CRF)".
constexpr std::string_view QualityWord = "Quality ";
constexpr std::string_view QualityUnit = " (CRF)";

}  // namespace

std::string VideoCodecOf(const Chosen& videoCodec) { return Trim(LowerAZ(videoCodec.text)); }

std::string AudioCodecOf(const Chosen& audioCodec) { return Trim(audioCodec.text); }

std::string VideoSizeOf(const std::string& rowVideoSize, const Chosen& videoSize)
{
    const std::string row = Trim(LowerAZ(rowVideoSize));
    // This comes before the choice is looked at: a row reading "Unknown" gives the fallback even
    // when a fixed size was chosen.
    if (row.find('x') == std::string::npos) return FallbackSize;

    const std::string chosen = videoSize.text;
    if (chosen == "Original Video Size") {
        const std::string size = WithoutBlanks(row);
        // "0 x 0" becomes an empty size here, for which VideoSizeOption writes nothing; a chosen
        // size with a zero side takes the fallback instead.
        return HasZeroSide(size) ? std::string() : size;
    }
    // "176x144 (QCIF)" has its bracket at position 9, so 7 characters stay: "176x144".
    std::string size = Trim(LowerAZ(chosen));
    // Drops a label such as "(QCIF)" together with the blank before it.
    if (size.find('(') != std::string::npos) size = FirstChars(size, PositionOf(size, "(") - 2);
    size = WithoutBlanks(size);
    if (HasZeroSide(size)) size = FallbackSize;
    return size;
}

VideoBitrateSetting VideoBitrateOf(const Chosen& videoBitrate)
{
    using Kind = VideoBitrateSetting::Kind;
    const std::string text = Trim(videoBitrate.text);
    if (text.empty()) return {};
    // "Quality 20 (CRF)" has 16 characters; without the 8 in front and the 6 behind, the level
    // "20" is left.
    if (text.starts_with(QualityWord) && text.ends_with(QualityUnit))
        return {Kind::Quality, text.substr(QualityWord.size(), text.size() - QualityWord.size() - QualityUnit.size())};
    return {Kind::Bitrate, ValueBeforeUnit(text, "K")};
}

FrameRateSetting FrameRateOf(const Chosen& videoFramerate)
{
    const std::string text = Trim(videoFramerate.text);
    if (text == "Auto") return {true, {}};
    // The searched text starts with the blank itself, so only 1 comes off: in "25 fps" it is at
    // position 3, which leaves "25".
    return {false, FirstChars(text, PositionOf(text, " fps") - 1)};
}

std::optional<std::string> AudioBitrateOf(const Chosen& audioBitrate)
{
    if (audioBitrate.text.empty()) return std::nullopt;
    return ValueBeforeUnit(audioBitrate.text, "K");
}

ChannelsSetting ChannelsOf(const Chosen& audioChannels)
{
    switch (audioChannels.index) {
    case 0: return ChannelsSetting::Stereo;
    case 1: return ChannelsSetting::Mono;
    default: return ChannelsSetting::Unset;
    }
}

std::optional<std::string> SampleRateOf(const Chosen& samplingRate)
{
    // "Auto" leaves the option out; "44100 Hz" has its H at position 7 and gives "44100".
    if (samplingRate.text == "Auto") return std::nullopt;
    return ValueBeforeUnit(samplingRate.text, "H");
}

AspectSetting AspectOf(const Chosen& aspectRatio)
{
    // Index 0 means unset here, while in ChannelsOf it means stereo.
    switch (aspectRatio.index) {
    case 1: return AspectSetting::FourByThree;
    case 2: return AspectSetting::SixteenByNine;
    default: return AspectSetting::Unset;
    }
}

std::string VideoCodecOption(const std::string& codec) { return " -vcodec \"" + codec + "\" "; }

std::string AudioCodecOption(const std::string& codec) { return " -acodec \"" + codec + "\" "; }

std::string VideoSizeOption(const std::string& size) { return size.empty() ? std::string() : " -s " + size; }

std::string VideoBitrateOption(const VideoBitrateSetting& bitrate)
{
    switch (bitrate.kind) {
    case VideoBitrateSetting::Kind::Bitrate: return " -b \"" + bitrate.value + "\"";
    case VideoBitrateSetting::Kind::Quality: return " -crf \"" + bitrate.value + "\"";
    case VideoBitrateSetting::Kind::Unset: break;
    }
    return {};
}

std::string FrameRateOption(const FrameRateSetting& rate)
{
    // An automatic rate gives a single blank, not an empty text, so the result cannot be tested
    // for emptiness to learn whether a rate was set.
    if (rate.automatic) return " ";
    return rate.fps.empty() ? std::string() : " -r \"" + rate.fps + "\" ";
}

std::string AudioBitrateOption(const std::optional<std::string>& kilobits)
{
    // Only nullopt leaves the option out; a value that is present is written as it stands.
    return kilobits ? " -ab \"" + *kilobits + "\"" : std::string();
}

std::string ChannelsOption(ChannelsSetting channels)
{
    switch (channels) {
    case ChannelsSetting::Stereo: return " -ac \"2 (stereo)\"";
    case ChannelsSetting::Mono: return " -ac \"1 (mono)\"";
    case ChannelsSetting::Unset: break;
    }
    return {};
}

std::string SampleRateOption(const std::optional<std::string>& hertz)
{
    return hertz ? " -ar \"" + *hertz + "\"" : std::string();
}

std::string AspectOption(AspectSetting aspect)
{
    switch (aspect) {
    case AspectSetting::FourByThree: return " -aspect \"4:3\" ";
    case AspectSetting::SixteenByNine: return " -aspect \"16:9\" ";
    case AspectSetting::Unset: break;
    }
    return {};
}

VolumeStep VolumeAt(int trackBarPosition)
{
    // A position outside 0 to 10 counts as the middle one, 5.
    const int n = (trackBarPosition >= 0 && trackBarPosition <= 10) ? 10 * trackBarPosition : 50;
    // The two lowest steps send smaller values than their labels suggest; the encoder's scale
    // is built on exactly these values.
    const int sent = n == 10 ? 2 : n == 20 ? 5 : n;
    // The caption shows twice n, but the factor is not doubled: position 1 shows "20%" and sends
    // "2", position 5 shows "100%" and sends "50", position 10 shows "200%" and sends "100".
    return {std::to_string(2 * n) + "%", std::to_string(sent)};
}

}  // namespace core
