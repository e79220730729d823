/*
 * Turns the encoder's raw console bytes into lines and reads single facts out of a line. Bytes go
 * through ChunkText to LineJoiner, which holds back an incomplete last line until later text
 * completes it; after the last read the caller must fetch that rest itself. The readers keep no
 * state, so they can be asked in any order, and several may answer for the same line. Those that
 * return an optional give nothing when their key is missing, and the numeric ones refuse a
 * malformed figure as well.
 */
#include "core/encoder_output.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace core {

namespace {

// Looked for anywhere in a line, with case counting. "error:" also matches the lines that
// FileFaultOf, HasNoSound and InterruptingSignalOf read, so a caller that wants the particular
// reason has to ask those too.
constexpr const char* ErrorTexts[] = {
    "xpxframe",
    "clntcore.dll",
    "failed",
    "Unexpected",
    "error:",
    "Error while opening file",
    "exception encounter",
    "Unknown format",
};

struct CauseName {
    const char* name;
    FileCause cause;
};

// The system's names of a file's faults as the encoder gives them (and its own for a source cut
// short while it was read); a name not here is another fault.
// One name a row, laid out by hand.
// clang-format off
constexpr CauseName CauseNames[] = {
    {"ENOSPC",    FileCause::NoSpace},
    {"EDQUOT",    FileCause::QuotaExceeded},
    {"EFBIG",     FileCause::TooLarge},
    {"EROFS",     FileCause::ReadOnly},
    {"EACCES",    FileCause::PermissionDenied},
    {"EPERM",     FileCause::PermissionDenied},
    {"EIO",       FileCause::IoError},
    {"ENOENT",    FileCause::Gone},
    {"ESTALE",    FileCause::Gone},
    {"ENODEV",    FileCause::Gone},
    {"ENXIO",     FileCause::Gone},
    {"ENOTCONN",  FileCause::Gone},
    {"SHORTENED", FileCause::Shortened},
};
// clang-format on

constexpr const char* WriteFailureText = "error: cannot write the output";
constexpr const char* ReadFailureText = "error: cannot read input";

bool Contains(const std::string& text, const char* key) { return text.find(key) != std::string::npos; }

// The text from the first occurrence of key on, or nothing without one.
std::optional<std::string> TextAfter(const std::string& line, const std::string& key)
{
    const auto at = line.find(key);
    if (at == std::string::npos) return std::nullopt;
    return line.substr(at + key.size());
}

// The text before the first separator and the text behind it; the whole text and nothing when the
// separator is missing.
std::pair<std::string, std::optional<std::string>> CutAt(const std::string& text, char separator)
{
    // A missing separator and an empty rest differ: "10" gives no second part, while "10:" gives
    // an empty one. DurationOf relies on the first to refuse a clock with too few fields.
    const auto at = text.find(separator);
    if (at == std::string::npos) return {text, std::nullopt};
    return {text.substr(0, at), text.substr(at + 1)};
}

std::optional<long long> WholeNumber(const std::string& text)
{
    // Nine digits at most, so the value cannot overflow and DurationOf can multiply it by 60
    // without a check.
    if (text.empty() || text.size() > 9) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A plain non-negative number of seconds ("6.020"), nothing else.
std::optional<double> PlainSeconds(const std::string& value)
{
    double seconds = 0;
    const char* end = value.data() + value.size();
    // The fixed format stops at an exponent, so "1e3" leaves text behind and is refused by the
    // stop != end test. from_chars also accepts "inf" and "nan", hence the isfinite test.
    const auto [stop, error] = std::from_chars(value.data(), end, seconds, std::chars_format::fixed);
    if (value.empty() || error != std::errc() || stop != end || !std::isfinite(seconds) || seconds < 0)
        return std::nullopt;
    return seconds;
}

}  // namespace

std::string ChunkText(const char* bytes, std::size_t count)
{
    // The search is bounded by count, so the buffer needs no terminator.
    const void* zero = std::memchr(bytes, '\0', count);
    return std::string(bytes, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes) : count);
}

std::vector<std::string> SplitAtCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Text ending in CR LF leaves start at the size and ends the loop without an empty last line.
    // Two pairs in a row still give an empty line between them.
    while (start < text.size()) {
        const auto end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::vector<std::string> LineJoiner::Add(const std::string& text)
{
    // Joining before splitting also mends a pair cut in half: a CR that ended one read meets the
    // LF that starts the next. "fra" returns no line, and "me=1\r\n" after it returns "frame=1".
    unfinished_ += text;
    std::vector<std::string> lines = SplitAtCrLf(unfinished_);
    if (!unfinished_.ends_with("\r\n") && !lines.empty()) {
        unfinished_ = std::move(lines.back());
        lines.pop_back();
    } else {
        unfinished_.clear();
    }
    return lines;
}

std::optional<std::string> FramesTextOf(const std::string& line)
{
    const auto after = TextAfter(line, "frame=");
    if (!after) return std::nullopt;
    // "frame=120 fps" gives "120". Without a blank the number may have been cut short, so empty
    // text is returned instead.
    const auto blank = after->find(' ');
    return blank == std::string::npos ? std::string() : after->substr(0, blank);
}

std::optional<std::string> OutputSizeTextOf(const std::string& line)
{
    const auto at = line.find("size=");
    if (at == std::string::npos) return std::nullopt;
    // Five characters go to the key and two to the unit, which leaves six for the figure: "size=
    // 512kB" fits exactly and gives "   512", blanks included. With seven, the unit is cut off and
    // the result is empty.
    const std::string window = line.substr(at, 13);
    const auto unit = window.find("kB");
    if (unit == std::string::npos) return std::string();
    return window.substr(5, unit - 5);
}

std::optional<DurationReading> DurationOf(const std::string& line)
{
    const auto after = TextAfter(line, "Duration: ");
    if (!after) return std::nullopt;
    if (after->compare(0, 3, "N/A") == 0) return DurationReading{};

    // "00:01:30.50, start: 0.000" becomes "00:01:30.50" at the comma and "00:01:30" at the point,
    // which reads as 90 seconds.
    std::string clock = CutAt(after->substr(0, 20), ',').first;
    clock = CutAt(clock, '.').first;
    const auto [hours, behindHours] = CutAt(clock, ':');
    if (!behindHours) return std::nullopt;
    const auto [minutes, behindMinutes] = CutAt(*behindHours, ':');
    if (!behindMinutes) return std::nullopt;
    // Seconds are read to the width of the minutes field, so text trailing behind them does not
    // spoil the number; afterMinutes still keeps it.
    const std::string secondsText = behindMinutes->substr(0, minutes.size());

    // The text survives even when the number is dropped: "100:02:03" counts 123 seconds but still
    // reports "100" as its hours.
    const auto h = hours.size() > 2 ? std::optional<long long>(0) : WholeNumber(hours);
    const auto m = WholeNumber(minutes);
    const auto s = WholeNumber(secondsText);
    if (!h || !m || !s) return std::nullopt;
    const long long total = *h * 3600 + *m * 60 + *s;
    // Minutes may have nine digits, so the sum can exceed an int although it fits a long long.
    if (total > std::numeric_limits<int>::max()) return std::nullopt;
    return DurationReading{static_cast<int>(total), hours, minutes, *behindMinutes};
}

std::optional<double> ReportedTimeOf(const std::string& line)
{
    const auto at = line.find("time");
    // Five steps over "time" and the one character behind it, whatever that is. The blank required
    // below proves that the figure arrived whole: "time=12.3" could be the start of 12.34.
    if (at == std::string::npos || at + 5 > line.size()) return std::nullopt;
    const std::string field = line.substr(at + 5);
    const auto blank = field.find(' ');
    if (blank == std::string::npos) return std::nullopt;
    const std::string value = TrimBlanks(field.substr(0, blank + 1));
    return PlainSeconds(value);
}

std::optional<double> DecodedSoundOf(const std::string& line)
{
    constexpr std::string_view Key = "Sound decoded: ";
    if (line.rfind(Key, 0) != 0) return std::nullopt;
    // Without a blank, find gives npos, and the count stays so large that substr takes the rest of
    // the line.
    const std::string value = line.substr(Key.size(), line.find(' ', Key.size()) - Key.size());
    return PlainSeconds(value);
}

std::optional<SourceRead> SourceReadOf(const std::string& line)
{
    constexpr std::string_view Key = "Source read: ";
    if (line.rfind(Key, 0) != 0) return std::nullopt;
    SourceRead read;
    bool any = false;
    std::string rest = line.substr(Key.size());
    while (!rest.empty()) {
        // CutAt returns copies, so replacing rest does not disturb part. "picture 40.000 s, sound
        // 39.980 s" gives the picture part first and leaves the sound part for the next round.
        const auto [part, behind] = CutAt(rest, ',');
        rest = behind ? TrimBlanks(*behind) : std::string();
        const auto [track, figure] = CutAt(part, ' ');
        // Each part must end in " s", and one bad part or unknown track rejects the whole line, so
        // a half-read result never gets out.
        if (!figure || !figure->ends_with(" s")) return std::nullopt;
        const auto seconds = PlainSeconds(figure->substr(0, figure->size() - 2));
        if (!seconds) return std::nullopt;
        if (track == "picture")
            read.pictureSeconds = *seconds;
        else if (track == "sound")
            read.soundSeconds = *seconds;
        else
            return std::nullopt;
        any = true;
    }
    if (!any) return std::nullopt;
    return read;
}

double RoundHalfToEven(double value)
{
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5) return lower + 1;
    if (fraction < 0.5) return lower;
    // An exact half goes to the even side: 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

// The duration must not be 0, which DurationOf returns for "N/A": the division would give infinity
// or no number. 30 of 90 seconds gives 33.
double ProgressPercent(double seconds, int durationSeconds) { return RoundHalfToEven(seconds / durationSeconds * 100); }

bool IsInputOpenedLine(const std::string& line) { return line.rfind("Input #0,", 0) == 0; }

bool HasErrorText(const std::string& line)
{
    if (Contains(line, "Input #0,") && Contains(line, "Output #0,")) return false;
    for (const char* text : ErrorTexts)
        if (Contains(line, text)) return true;
    return false;
}

bool HasUnsupportedCodec(const std::string& line) { return Contains(line, "Unsupported codec"); }

std::optional<int> InterruptingSignalOf(const std::string& line)
{
    const auto after = TextAfter(line, "error: the conversion was interrupted by signal ");
    if (!after) return std::nullopt;
    // The number must end the line, as WholeNumber refuses anything behind the digits.
    const auto signal = WholeNumber(*after);
    if (!signal || *signal < 1 || *signal > 64) return std::nullopt;
    return static_cast<int>(*signal);
}

bool HasNoSound(const std::string& line) { return Contains(line, "error: the input has no sound"); }

std::optional<FileFault> FileFaultOf(const std::string& line)
{
    const bool output = Contains(line, WriteFailureText);
    if (!output && !Contains(line, ReadFailureText)) return std::nullopt;
    std::optional<std::string> name;
    const auto open = line.rfind(" [");
    // The last " [" is taken because a path earlier in the line may hold one too. The 3 takes off
    // the two opening characters and the closing bracket, leaving "EIO" of " [EIO]".
    if (open != std::string::npos && line.ends_with("]")) name = line.substr(open + 2, line.size() - open - 3);
    if (!output && !name) return std::nullopt;
    // Other stands unless the table knows the name, so an unknown name still reports a fault, as
    // does a write failure without any name.
    FileFault fault{output ? FileSide::Output : FileSide::Source, FileCause::Other};
    for (const CauseName& known : CauseNames)
        if (name && *name == known.name) fault.cause = known.cause;
    return fault;
}

std::string TrimBlanks(const std::string& text)
{
    // Only spaces count as blanks; tabs and line ends stay. Text of nothing but spaces must return
    // early, as substr throws on a start of npos.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace core
