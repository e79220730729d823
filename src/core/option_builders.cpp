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
    return FirstChars(text, PositionOf(text, unitLetter) - 2);
}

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

std::string VideoCodecOption(const Chosen& videoCodec)
{
    return " -vcodec \"" + Trim(LowerAZ(videoCodec.text)) + "\" ";
}

std::string AudioCodecOption(const Chosen& audioCodec) { return " -acodec \"" + Trim(audioCodec.text) + "\" "; }

std::string VideoSizeOption(const std::string& rowVideoSize, const Chosen& videoSize)
{
    const std::string row = Trim(LowerAZ(rowVideoSize));
    if (row.find('x') == std::string::npos) return std::string(" -s ") + FallbackSize;

    const std::string chosen = videoSize.text;
    if (chosen == "Original Video Size") {
        const std::string size = WithoutBlanks(row);
        return HasZeroSide(size) ? std::string() : " -s " + size;
    }
    std::string size = Trim(LowerAZ(chosen));
    // Drops a label such as "(QCIF)" together with the blank before it.
    if (size.find('(') != std::string::npos) size = FirstChars(size, PositionOf(size, "(") - 2);
    size = WithoutBlanks(size);
    if (HasZeroSide(size)) size = FallbackSize;
    return size.empty() ? std::string() : " -s " + size;
}

std::string VideoBitrateOption(const Chosen& videoBitrate)
{
    const std::string text = Trim(videoBitrate.text);
    if (text.empty()) return {};
    if (text.starts_with(QualityWord) && text.ends_with(QualityUnit)) {
        const std::string level =
            text.substr(QualityWord.size(), text.size() - QualityWord.size() - QualityUnit.size());
        return " -crf \"" + level + "\"";
    }
    return " -b \"" + ValueBeforeUnit(text, "K") + "\"";
}

std::string FrameRateOption(const Chosen& videoFramerate)
{
    const std::string text = Trim(videoFramerate.text);
    if (text == "Auto") return " ";
    const std::string value = FirstChars(text, PositionOf(text, " fps") - 1);
    return value.empty() ? std::string() : " -r \"" + value + "\" ";
}

std::string AudioBitrateOption(const Chosen& audioBitrate)
{
    const std::string text = audioBitrate.text;
    if (text.empty()) return {};
    return " -ab \"" + ValueBeforeUnit(text, "K") + "\"";
}

std::string ChannelsOption(const Chosen& audioChannels)
{
    switch (audioChannels.index) {
    case 0: return " -ac \"2 (stereo)\"";
    case 1: return " -ac \"1 (mono)\"";
    default: return {};
    }
}

std::string SampleRateOption(const Chosen& samplingRate)
{
    const std::string text = samplingRate.text;
    if (text == "Auto") return {};
    return " -ar \"" + ValueBeforeUnit(text, "H") + "\"";
}

std::string AspectOption(const Chosen& aspectRatio)
{
    switch (aspectRatio.index) {
    case 1: return " -aspect \"4:3\" ";
    case 2: return " -aspect \"16:9\" ";
    default: return {};
    }
}

VolumeStep VolumeAt(int trackBarPosition)
{
    const int n = (trackBarPosition >= 0 && trackBarPosition <= 10) ? 10 * trackBarPosition : 50;
    // The two lowest steps send smaller values than their labels suggest; the encoder's scale
    // is built on exactly these values.
    const int sent = n == 10 ? 2 : n == 20 ? 5 : n;
    return {std::to_string(2 * n) + "%", std::to_string(sent)};
}

}  // namespace core
