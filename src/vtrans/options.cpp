/*
 * Turns the argument list into a Settings value in one pass from left to right. ParseOptions finds
 * a name in a static table, and the entry's small function reads the text and stores the result.
 * The options "i" and "f" stay outside the table, since the pass must track whether the input has
 * been named: that decides what "f" and free arguments mean. The readers report bad text by a
 * zero, an empty Rational or false instead of throwing, so an unreadable value does not end the
 * parse.
 */
#include "options.h"

#include <cctype>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace vtrans {

std::string TrimBlanks(const std::string& text)
{
    // The cast is needed because isspace is undefined for negative values, and bytes of UTF-8 text
    // are negative where char is signed. For all-blank text both ends meet and the result is
    // empty.
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// strtod stops at the first character that does not belong to the number, so "2 (stereo)" reads as
// 2. The value may be overwritten even when the result is false, so callers must test the result
// first. The decimal point is that of the current C locale: under one with a comma, "29.97" would
// read as 29.
static bool ReadNumber(const std::string& text, double& value)
{
    std::string t = TrimBlanks(text);
    if (t.empty()) return false;
    char* end = nullptr;
    value = std::strtod(t.c_str(), &end);
    // An unmoved end pointer means no digits were found; isfinite turns away "inf", "nan" and
    // overflow.
    return end != t.c_str() && std::isfinite(value);
}

long ReadKbit(const std::string& text)
{
    double v = 0;
    // Zero stands for unreadable, negative and too large alike. The limit is tested before
    // rounding, so the result fits even a 32-bit long.
    if (!ReadNumber(text, v) || v < 0 || v > MaxKbit) return 0;
    return std::lround(v);
}

int ReadLeadingInt(const std::string& text)
{
    double v = 0;
    if (!ReadNumber(text, v) || v < 0 || v > 1e6) return 0;
    // Cuts the fraction off rather than rounding: "2.9" gives 2. The range test above keeps the
    // cast defined.
    return static_cast<int>(v);
}

Rational ReadFrameRate(const std::string& text)
{
    // The NTSC rates arrive rounded; the true rates are fractions of 1001.
    struct NtscRate {
        double shown;
        Rational exact;
    };
    static const NtscRate ntsc[] = {
        {14.985, {15000, 1001}}, {23.975, {24000, 1001}}, {23.976, {24000, 1001}},
        {29.97, {30000, 1001}},  {59.94, {60000, 1001}},
    };
    double v = 0;
    if (!ReadNumber(text, v) || v <= 0 || v > 1000) return {};
    // The tolerance is half a thousandth, so 29.9702 still becomes 30000/1001, while 23.975 and
    // 23.976, a thousandth apart, need a row each.
    for (const auto& rate : ntsc)
        if (std::fabs(v - rate.shown) < 0.0005) return rate.exact;
    if (std::fabs(v - std::round(v)) < 1e-9) return {static_cast<int>(std::lround(v)), 1};
    // Other rates are kept in thousandths and not reduced: "12.5" gives 12500/1000.
    return {static_cast<int>(std::lround(v * 1000)), 1000};
}

// Writes width and height together or not at all, so a bad size leaves the earlier one in place.
// "720x576" is split at the x and each half is read alone.
bool ReadFrameSize(const std::string& text, int& width, int& height)
{
    std::string t = TrimBlanks(text);
    size_t x = t.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = ReadLeadingInt(t.substr(0, x));
    int h = ReadLeadingInt(t.substr(x + 1));
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

Rational ReadAspect(const std::string& text)
{
    std::string t = TrimBlanks(text);
    size_t colon = t.find(':');
    if (colon != std::string::npos) {
        int n = ReadLeadingInt(t.substr(0, colon));
        int d = ReadLeadingInt(t.substr(colon + 1));
        if (n > 0 && d > 0) return {n, d};
        // Text with a colon is not tried again as a decimal: "16:0" yields the empty ratio, where
        // strtod would have stopped at the colon and given 16.
        return {};
    }
    double v = 0;
    if (!ReadNumber(t, v) || v <= 0 || v > 100) return {};
    // A decimal ratio keeps four places: "1.3333" gives 13333/10000.
    return {static_cast<int>(std::lround(v * 10000)), 10000};
}

namespace {

using Apply = std::function<void(Settings&, const std::string&)>;

// One row of the table. The name has no dash; takesValue tells ParseOptions whether to consume the
// next argument, and apply gets an empty text when it is false.
struct OptionDef {
    const char* name;
    bool takesValue;
    Apply apply;
};

int ReadPad(const std::string& v) { return ReadLeadingInt(v); }

// A week: beyond any input, and far inside what a timestamp in microseconds holds.
constexpr double MaxStillSeconds = 7 * 24 * 3600.0;

// Built at the first call and constant afterwards, so the pointers FindOption hands out stay valid
// until the program exits.
const std::vector<OptionDef>& OptionTable()
{
    // Rows differ in how they treat bad text: those that assign a reader's result directly store
    // its zero or empty value, while those that test first leave the setting alone. For minrate,
    // blank text stores -1 and "0" stores 0, which keeps the two apart.
    static const std::vector<OptionDef> table = {
        {"@", false, [](Settings& s, const std::string&) { s.frontEnd = true; }},
        {"y", false, [](Settings& s, const std::string&) { s.overwrite = true; }},
        {"vcodec", true,
         [](Settings& s, const std::string& v) {
             s.videoCodec = TrimBlanks(v);
             // Set even for a blank name: it records that the option appeared, not that its value
             // was usable.
             s.videoCodecGiven = true;
         }},
        {"acodec", true,
         [](Settings& s, const std::string& v) {
             s.audioCodec = TrimBlanks(v);
             s.audioCodecGiven = true;
         }},
        {"b", true, [](Settings& s, const std::string& v) { s.videoBitrateK = ReadKbit(v); }},
        {"ab", true, [](Settings& s, const std::string& v) { s.audioBitrateK = ReadKbit(v); }},
        {"maxrate", true, [](Settings& s, const std::string& v) { s.maxrateK = ReadKbit(v); }},
        {"minrate", true,
         [](Settings& s, const std::string& v) { s.minrateK = TrimBlanks(v).empty() ? -1 : ReadKbit(v); }},
        {"bufsize", true, [](Settings& s, const std::string& v) { s.bufsizeKiB = ReadKbit(v); }},
        {"r", true, [](Settings& s, const std::string& v) { s.frameRate = ReadFrameRate(v); }},
        {"s", true, [](Settings& s, const std::string& v) { ReadFrameSize(v, s.width, s.height); }},
        {"padtop", true, [](Settings& s, const std::string& v) { s.padTop = ReadPad(v); }},
        {"padbottom", true, [](Settings& s, const std::string& v) { s.padBottom = ReadPad(v); }},
        {"padleft", true, [](Settings& s, const std::string& v) { s.padLeft = ReadPad(v); }},
        {"padright", true, [](Settings& s, const std::string& v) { s.padRight = ReadPad(v); }},
        {"aspect", true, [](Settings& s, const std::string& v) { s.aspect = ReadAspect(v); }},
        {"ar", true, [](Settings& s, const std::string& v) { s.sampleRate = ReadLeadingInt(v); }},
        {"ac", true, [](Settings& s, const std::string& v) { s.channels = ReadLeadingInt(v); }},
        {"an", false, [](Settings& s, const std::string&) { s.noAudio = true; }},
        {"vn", false, [](Settings& s, const std::string&) { s.noVideo = true; }},
        {"vol_factor", true,
         [](Settings& s, const std::string& v) {
             // Read into a local first, because ReadNumber may write to its output and still fail.
             double f = 0;
             if (ReadNumber(v, f) && f >= 0) s.volFactor = f;
         }},
        {"g", true, [](Settings& s, const std::string& v) { s.gop = ReadLeadingInt(v); }},
        {"qscale", true, [](Settings& s, const std::string& v) { s.qscale = ReadLeadingInt(v); }},
        {"coder", true, [](Settings& s, const std::string& v) { s.coder = ReadLeadingInt(v); }},
        {"crf", true,
         [](Settings& s, const std::string& v) {
             double q = 0;
             if (ReadNumber(v, q) && q >= 0 && q <= 63) s.crf = q;
         }},
        {"preset", true, [](Settings& s, const std::string& v) { s.preset = TrimBlanks(v); }},
        {"deadline", true, [](Settings& s, const std::string& v) { s.deadline = TrimBlanks(v); }},
        {"cpu-used", true,
         [](Settings& s, const std::string& v) {
             double c = 0;
             // The range is tested on the double, before the cast: "1.9" stores 1, and "17"
             // changes nothing.
             if (ReadNumber(v, c) && c >= 0 && c <= 16) s.cpuUsed = static_cast<int>(c);
         }},
        {"threads", true,
         [](Settings& s, const std::string& v) { s.threads = std::min(ReadLeadingInt(v), MaxThreads); }},
        {"bitexact", false, [](Settings& s, const std::string&) { s.bitexact = true; }},
        {"id3v1", false, [](Settings& s, const std::string&) { s.id3v1 = true; }},
        {"id3v2", false, [](Settings& s, const std::string&) { s.id3v2 = true; }},
        {"still", true, [](Settings& s, const std::string& v) { s.stillPath = v; }},
        {"ss", true,
         [](Settings& s, const std::string& v) {
             double seconds = 0;
             if (ReadNumber(v, seconds) && seconds >= 0 && seconds < MaxStillSeconds) s.stillSeconds = seconds;
         }},
    };
    return table;
}

// The match is exact and case-sensitive; null means the option is unknown.
const OptionDef* FindOption(const std::string& name)
{
    for (const auto& def : OptionTable())
        if (name == def.name) return &def;
    return nullptr;
}

bool LooksLikeOption(const std::string& arg)
{
    // A lone "-", and negative numbers such as "-5" or "-.5", count as values, not options.
    return arg.size() > 1 && arg[0] == '-' && !std::isdigit(static_cast<unsigned char>(arg[1])) && arg[1] != '.';
}

}  // namespace

// For "-f avi -i a.avi -f mp4 b.mp4" the first "f" sets the input format, "i" takes a.avi, the
// second "f" sets the output format, and b.mp4 becomes the output path. A free argument before the
// input is dropped.
Settings ParseOptions(const std::vector<std::string>& args)
{
    Settings s;
    const size_t n = args.size();
    for (size_t i = 0; i < n; ++i) {
        const std::string& arg = args[i];
        if (!LooksLikeOption(arg)) {
            // A free argument names the output; the last one wins.
            if (s.haveInput) s.outputPath = arg;
            continue;
        }
        const std::string name = arg.substr(1);
        const bool hasNext = i + 1 < n;
        if (name == "i") {
            if (hasNext) {
                // The next argument is taken whatever it looks like, so a path that starts with a
                // dash works here. It is not trimmed, since blanks can be part of a file name.
                s.inputPath = args[++i];
                s.haveInput = true;
            }
            continue;
        }
        if (name == "f") {
            if (hasNext) {
                std::string v = TrimBlanks(args[++i]);
                (s.haveInput ? s.outputFormat : s.inputFormat) = v;
            }
            continue;
        }
        if (const OptionDef* def = FindOption(name)) {
            if (!def->takesValue) {
                def->apply(s, {});
            } else if (hasNext) {
                // The value is consumed without a look at its first character. An option that
                // needs one but stands last is ignored.
                def->apply(s, args[++i]);
            }
            continue;
        }
        // Unknown option: skip it together with a value when one plainly
        // follows (never the last argument, which names the output).
        if (i + 2 < n && !LooksLikeOption(args[i + 1])) ++i;
    }
    return s;
}

}  // namespace vtrans
