#include "cli/console_report.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/utf8_text.h"
#include "intake/row_texts.h"

namespace cli {

namespace {

constexpr int LiveWidth = 100;
// A script reading the progress lines gets at most two a second for each job.
constexpr double ProgressLineSeconds = 0.5;

using Json = nlohmann::ordered_json;

// A path as its key and, when it is not UTF-8, its exact bytes in the key's _hex twin; an empty
// path is null.
void PutPath(Json& object, const std::string& key, const std::string& path)
{
    object[key] = path.empty() ? Json() : Json(path);
    if (!core::IsUtf8(path)) object[key + "_hex"] = core::HexOfBytes(path);
}

Json TextOrNull(const std::string& text) { return text.empty() ? Json() : Json(text); }

// Every byte that is not UTF-8 becomes U+FFFD, so that the line is always valid JSON; the _hex keys
// keep what it replaced.
std::string OneLine(const Json& object) { return object.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string Fixed(double value, int decimals)
{
    char text[32];
    // A number too long for the buffer is cut short by snprintf, not written past its end.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string ClockText(double seconds)
{
    // Rounding comes before the split into fields, so 59.6 gives 1:00 and not 0:60. 3725 gives
    // 1:02:05: 3725 / 3600 is 1, 62 % 60 is 2 and 3725 % 60 is 5.
    const long whole = std::lround(seconds);
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

// Returns exactly width bytes, filled up with blanks or cut at the front so that the end of a name
// stays visible: "longname.rm" at width 8 becomes "...me.rm". The width must be at least 3, or the
// subtraction below wraps around; the callers here pass 8 or more.
std::string Cut(const std::string& text, size_t width)
{
    if (text.size() <= width) return text + std::string(width - text.size(), ' ');
    return "..." + text.substr(text.size() - (width - 3));
}

}  // namespace

std::string JsonLine(const JobResult& r)
{
    Json line = {{"type", "job"}};
    PutPath(line, "source", r.source);
    PutPath(line, "output", r.output);
    line["format"] = r.format;
    line["status"] = r.status;
    line["reason"] = TextOrNull(r.reason);
    line["seconds"] = std::round(r.seconds * 1000) / 1000;
    line["input_bytes"] = r.inputBytes;
    line["output_bytes"] = r.outputBytes;
    line["check"] = r.check ? Json(*r.check) : Json();
    return OneLine(line);
}

namespace {
// The source and where it went or why not, with the note and the check.
std::string OutcomeText(const JobResult& r)
{
    std::string text = r.source;
    if (r.Done())
        text += " -> " + r.output;
    else if (!r.reason.empty())
        text += ": " + r.reason;
    if (!r.note.empty()) text += " (" + r.note + ")";
    if (r.check) text += " [check: " + *r.check + "]";
    return text;
}

bool FailedOrStopped(const JobResult& r) { return r.started && !r.Done() && !r.Skipped() && !r.Planned(); }
}  // namespace

std::string PlainLine(const JobResult& r)
{
    return Cut(r.status, 11) + " " + Fixed(r.seconds, 1) + " s  " + OutcomeText(r);
}

namespace {
// "3 of 10": the job's place in the batch.
std::string JobPlace(const RunningJob& job)
{
    return job.total > 0 ? std::to_string(job.number) + " of " + std::to_string(job.total) : std::string();
}
}  // namespace

std::optional<JobPace> PaceOf(const RunningJob& job)
{
    if (job.percent <= 0 || job.durationSeconds <= 0 || job.elapsedSeconds <= 0) return std::nullopt;
    const double done = job.durationSeconds * job.percent / 100.0;
    return JobPace{done / job.elapsedSeconds, job.elapsedSeconds * (100 - job.percent) / job.percent};
}

std::string LiveLine(const RunningJob& job, int width)
{
    std::string tail = " " +
        std::string(job.percent < 10        ? "  "
                        : job.percent < 100 ? " "
                                            : "") +
        std::to_string(job.percent) + "%";
    if (const std::optional<JobPace> pace = PaceOf(job))
        tail += "  " + Fixed(pace->speed, 1) + "x  " + ClockText(pace->secondsLeft) + " left";
    else
        tail += "  " + ClockText(job.elapsedSeconds) + " so far";
    const std::string place = job.total > 0 ? JobPlace(job) + "  " : std::string();
    const int nameWidth = std::max(10, width - static_cast<int>(tail.size() + place.size()));
    return place + Cut(core::PrintableText(intake::FileNameOf(job.source)), static_cast<size_t>(nameWidth)) + tail;
}

std::string ProgressJsonLine(const RunningJob& job)
{
    const std::optional<JobPace> pace = PaceOf(job);
    Json line = {{"type", "progress"}, {"job", job.number}};
    PutPath(line, "source", job.source);
    line["percent"] = job.percent;
    line["frames"] = job.frames ? Json(*job.frames) : Json();
    line["speed"] = pace ? Json(std::round(pace->speed * 100) / 100) : Json();
    line["seconds_left"] = pace ? Json(std::round(pace->secondsLeft * 10) / 10) : Json();
    return OneLine(line);
}

std::string ShellCommandText(const std::vector<std::string>& arguments)
{
    const auto plain = [](const std::string& argument) {
        if (argument.empty()) return false;
        for (const char c : argument)
            if (!std::isalnum(static_cast<unsigned char>(c)) &&
                std::string_view("@%+=:,./_-").find(c) == std::string_view::npos)
                return false;
        return true;
    };
    std::string text;
    for (const std::string& argument : arguments) {
        if (!text.empty()) text += ' ';
        if (plain(argument)) {
            text += argument;
        } else if (core::PrintableText(argument) != argument) {
            // Bytes a terminal would obey: bash's $'...' form spells them as \xNN and reads them back.
            std::string quoted;
            for (const char c : argument) quoted += c == '\'' || c == '\\' ? std::string{'\\', c} : std::string(1, c);
            text += "$'" + core::PrintableText(quoted) + "'";
        } else {
            text += '\'';
            for (const char c : argument) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
            text += '\'';
        }
    }
    return text;
}

std::vector<std::string> PlanLines(const JobResult& r)
{
    return {r.source + " -> " + r.output, "  " + ShellCommandText(r.command)};
}

std::string PlanJsonLine(const JobResult& r)
{
    Json line = {{"type", "plan"}};
    PutPath(line, "source", r.source);
    PutPath(line, "output", r.output);
    line["format"] = r.format;
    line["command"] = r.command;
    // A source that is not UTF-8 is in the command too: its exact arguments, each in hexadecimal.
    if (!std::all_of(r.command.begin(), r.command.end(), [](const std::string& a) { return core::IsUtf8(a); })) {
        Json& hex = line["command_hex"] = Json::array();
        for (const std::string& argument : r.command) hex.push_back(core::HexOfBytes(argument));
    }
    return OneLine(line);
}

Report::Report(std::ostream& out, std::ostream& display, bool json, bool live)
    : out_(out), display_(display), json_(json), live_(live)
{}

void Report::Show(const std::vector<std::string>& lines)
{
    ClearLiveLines();
    for (const std::string& line : lines) display_ << core::PrintableText(line) << '\n';
    display_.flush();
}

void Report::Finished(const JobResult& result)
{
    if (json_) {
        out_ << (result.Planned() ? PlanJsonLine(result) : JsonLine(result)) << '\n';
        out_.flush();
    }
    if (result.Planned()) {
        // What a dry run was asked for: shown however quiet, unless the JSON lines carry it.
        if (!json_) Show(PlanLines(result));
        return;
    }
    // A terminal shows a failure as it happens, above the live lines; the table at the end lists
    // every job again.
    const bool shown = loudness_ == Loudness::Quiet || live_ ? FailedOrStopped(result) : true;
    if (shown) Show({PlainLine(result)});
}

// Relies on the cursor standing just below the last live line. The count is 0 afterwards, so
// calling it again writes nothing.
void Report::ClearLiveLines()
{
    // Up one line and clear it, once per live line drawn before.
    for (; liveLines_ > 0; --liveLines_) display_ << "\x1b[1A\x1b[2K";
}

void Report::EncoderLine(const RunningJob& job, const std::string& line)
{
    if (loudness_ != Loudness::Verbose) return;
    Show({"[" + JobPlace(job) + "] " + intake::FileNameOf(job.source) + ": " + line});
}

void Report::Progress(const std::vector<RunningJob>& running)
{
    if (progressLines_) {
        for (const RunningJob& job : running) {
            const auto written = progressWrittenAt_.find(job.number);
            // A nanosecond's grace, so that the rounding of the times does not skip a turn.
            if (written != progressWrittenAt_.end() &&
                job.elapsedSeconds - written->second + 1e-9 < ProgressLineSeconds)
                continue;
            progressWrittenAt_[job.number] = job.elapsedSeconds;
            out_ << ProgressJsonLine(job) << '\n';
        }
        out_.flush();
    }
    if (!live_ || loudness_ == Loudness::Quiet) return;
    std::vector<std::string> lines;
    lines.reserve(running.size());
    for (const RunningJob& job : running) lines.push_back(LiveLine(job, LiveWidth));
    if (!lines.empty() || liveLines_ > 0) Show(lines);
    liveLines_ = static_cast<int>(running.size());
}

void Report::Summary(const std::vector<JobResult>& results, bool stopped)
{
    int done = 0, failed = 0, notStarted = 0, skipped = 0, planned = 0;
    for (const JobResult& r : results) {
        if (r.Done())
            ++done;
        else if (r.Skipped())
            ++skipped;
        else if (r.Planned())
            ++planned;
        else if (r.started)
            ++failed;
        else
            ++notStarted;
    }
    std::vector<std::string> lines;
    if (live_ && loudness_ != Loudness::Quiet && planned == 0) {
        lines.push_back(Cut("Status", 11) + " " + Cut("Seconds", 8) + " Source -> output, or why not");
        for (const JobResult& r : results)
            lines.push_back(Cut(r.status, 11) + " " + Cut(Fixed(r.seconds, 1), 8) + " " + OutcomeText(r));
    }
    std::string counts = planned > 0 ? "dry run, nothing converted: " + std::to_string(planned) + " to convert, " +
            std::to_string(failed) + " failed"
                                     : std::to_string(done) + " done, " + std::to_string(failed) + " failed or stopped";
    if (skipped > 0) counts += ", " + std::to_string(skipped) + " skipped";
    if (notStarted > 0) counts += ", " + std::to_string(notStarted) + " not started";
    if (stopped) counts += " (stopped)";
    lines.push_back(counts);
    Show(lines);
}

}  // namespace cli
