#include "intake/probe_output.h"

#include "core/input_mode.h"

namespace intake {

namespace {

const std::string InputOpenedPrefix = "Input #0,";
const std::string DurationKey = "Duration: ";

// Up to count characters from position, fewer (or none) where the text ends.
std::string Part(const std::string& text, std::size_t position, std::size_t count = std::string::npos)
{
    return position >= text.size() ? std::string() : text.substr(position, count);
}

// The text before the first ", " field separator; rest continues behind the comma and its blank.
// Without a comma the field is empty and rest loses its first character.
std::string TakeField(std::string& rest)
{
    const std::size_t comma = rest.find(',');
    if (comma == std::string::npos) {
        rest = Part(rest, 1);
        return {};
    }
    std::string field = rest.substr(0, comma);
    rest = Part(rest, comma + 2);
    return field;
}

// "W x H" from a "WxH" field; "0 x 0" when either side is missing.
std::string SizeText(const std::string& field)
{
    const std::size_t x = field.find('x');
    if (x == std::string::npos) return "0 x 0";
    const std::string width = field.substr(0, x), height = field.substr(x + 1);
    if (width.empty() || height.empty()) return "0 x 0";
    return width + " x " + height;
}

// The number before " fps", without a fraction of zero hundredths; empty without "fps".
std::string FrameRateText(const std::string& rest)
{
    const std::size_t fps = rest.find("fps");
    if (fps == std::string::npos || fps < 1) return {};
    std::string rate = rest.substr(0, fps - 1);
    const std::size_t dot = rate.find('.');
    if (dot != std::string::npos && Part(rate, dot + 1, 2) == "00") rate.resize(dot);
    return rate;
}

void ReadVideoLine(const std::string& line, ProbeFindings& findings)
{
    std::size_t start = line.find("Video: ");
    start = start != std::string::npos ? start + 7 : line.find("Video:") + 6;
    std::string rest = Part(line, start);
    TakeField(rest);  // the codec
    findings.probedVideoSize = SizeText(TakeField(rest));
    findings.probedFrameRate = FrameRateText(rest);
}

}  // namespace

core::EncoderCall ProbeCall(const std::string& encoderPath, const std::string& path, bool tolerantInput)
{
    const std::string input =
        (tolerantInput ? std::string(core::TolerantInputPrefix) : std::string()) + TrimBlanks(path);
    core::EncoderCall call;
    call.text = "\"" + encoderPath + "\" -@ -y  -i \"" + input + "\"";
    call.arguments = {encoderPath, "-@", "-y", "-i", input};
    return call;
}

bool ProbeOutputRejected(const std::vector<std::string>& lines)
{
    return !lines.empty() && lines.front().compare(0, InputOpenedPrefix.size(), InputOpenedPrefix) != 0;
}

Opening OpeningOf(const std::vector<std::string>& lines, const std::string& unfinished)
{
    if (!lines.empty()) return ProbeOutputRejected(lines) ? Opening::Rejected : Opening::Accepted;
    if (unfinished.starts_with(InputOpenedPrefix)) return Opening::Accepted;
    return InputOpenedPrefix.starts_with(unfinished) ? Opening::Undecided : Opening::Rejected;
}

ProbeFindings ParseProbeOutput(const std::vector<std::string>& lines)
{
    ProbeFindings findings;
    for (const std::string& line : lines) {
        if (const std::size_t at = line.find(DurationKey); at != std::string::npos) {
            const std::size_t value = at + DurationKey.size();
            if (Part(line, value, 3) == "N/A") {
                // Nothing after an unknown duration is looked at, a video line included.
                findings.probedDuration = "00:00:00";
                break;
            }
            findings.probedDuration =
                Part(line, value, 2) + ":" + Part(line, value + 3, 2) + ":" + Part(line, value + 6, 2);
        }
        if (line.find("Video:") != std::string::npos) ReadVideoLine(line, findings);
    }
    return findings;
}

std::string TrimBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace intake
