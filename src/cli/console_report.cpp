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
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string ClockText(double seconds)
{
    const long whole = std::lround(seconds);
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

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

std::string PlainLine(const JobResult& r)
{
    std::string line = Cut(r.status, 11) + " " + Fixed(r.seconds, 1) + " s  " + r.source;
    if (r.Done())
        line += " -> " + r.output;
    else if (!r.reason.empty())
        line += ": " + r.reason;
    if (!r.note.empty()) line += " (" + r.note + ")";
    if (r.check) line += " [check: " + *r.check + "]";
    return line;
}

namespace {
// "3 of 10": the job's place in the batch.
std::string JobPlace(const RunningJob& job)
{
    return job.total > 0 ? std::to_string(job.number) + " of " + std::to_string(job.total) : std::string();
}
}  // namespace

std::string LiveLine(const RunningJob& job, int width)
{
    std::string tail = " " +
        std::string(job.percent < 10        ? "  "
                        : job.percent < 100 ? " "
                                            : "") +
        std::to_string(job.percent) + "%";
    const double done = job.durationSeconds * job.percent / 100.0;
    if (job.percent > 0 && job.durationSeconds > 0 && job.elapsedSeconds > 0) {
        const double speed = done / job.elapsedSeconds;
        const double left = job.elapsedSeconds * (100 - job.percent) / job.percent;
        tail += "  " + Fixed(speed, 1) + "x  " + ClockText(left) + " left";
    } else {
        tail += "  " + ClockText(job.elapsedSeconds) + " so far";
    }
    const std::string place = job.total > 0 ? JobPlace(job) + "  " : std::string();
    const int nameWidth = std::max(10, width - static_cast<int>(tail.size() + place.size()));
    return place + Cut(intake::FileNameOf(job.source), static_cast<size_t>(nameWidth)) + tail;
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
            continue;
        }
        text += '\'';
        for (const char c : argument) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
        text += '\'';
    }
    return text;
}

std::string PlanText(const JobResult& r)
{
    return r.source + " -> " + r.output + "\n  " + ShellCommandText(r.command) + "\n";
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

void Report::Finished(const JobResult& result)
{
    if (json_) {
        out_ << (result.Planned() ? PlanJsonLine(result) : JsonLine(result)) << '\n';
        out_.flush();
    }
    if (result.Planned()) {
        // What a dry run was asked for: shown however quiet, unless the JSON lines carry it.
        if (json_) return;
        ClearLiveLines();
        display_ << PlanText(result);
        display_.flush();
        return;
    }
    if (loudness_ == Loudness::Quiet) {
        if (result.started && !result.Done() && !result.Skipped()) {
            ClearLiveLines();
            display_ << PlainLine(result) << '\n';
            display_.flush();
        }
        return;
    }
    if (!live_) {
        display_ << PlainLine(result) << '\n';
        display_.flush();
    }
}

void Report::ClearLiveLines()
{
    // Up one line and clear it, once per live line drawn before.
    for (; liveLines_ > 0; --liveLines_) display_ << "\x1b[1A\x1b[2K";
}

void Report::EncoderLine(const RunningJob& job, const std::string& line)
{
    if (loudness_ != Loudness::Verbose) return;
    ClearLiveLines();
    display_ << "[" << JobPlace(job) << "] " << intake::FileNameOf(job.source) << ": " << line << '\n';
    display_.flush();
}

void Report::Progress(const std::vector<RunningJob>& running)
{
    if (!live_ || loudness_ == Loudness::Quiet) return;
    ClearLiveLines();
    for (const RunningJob& job : running) display_ << LiveLine(job, LiveWidth) << '\n';
    liveLines_ = static_cast<int>(running.size());
    display_.flush();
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
    ClearLiveLines();
    if (live_ && loudness_ != Loudness::Quiet && planned == 0) {
        display_ << Cut("Status", 11) << " " << Cut("Seconds", 8) << " Source -> output, or why not\n";
        for (const JobResult& r : results) {
            display_ << Cut(r.status, 11) << " " << Cut(Fixed(r.seconds, 1), 8) << " " << r.source;
            if (r.Done())
                display_ << " -> " << r.output;
            else if (!r.reason.empty())
                display_ << ": " << r.reason;
            if (!r.note.empty()) display_ << " (" << r.note << ")";
            if (r.check) display_ << " [check: " << *r.check << "]";
            display_ << '\n';
        }
    }
    if (planned > 0)
        display_ << "dry run, nothing converted: " << planned << " to convert, " << failed << " failed";
    else
        display_ << done << " done, " << failed << " failed or stopped";
    if (skipped > 0) display_ << ", " << skipped << " skipped";
    if (notStarted > 0) display_ << ", " << notStarted << " not started";
    if (stopped) display_ << " (stopped)";
    display_ << '\n';
    display_.flush();
}

}  // namespace cli
