#pragma once
// What the console program shows while and after a batch runs: live lines and a summary table on a
// terminal, one line per finished job elsewhere, and JSON lines for reports merged from many runs.

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/batch_runner.h"
#include "cli/job_result.h"

namespace cli {

// One JSON object on one line with exactly the keys type ("job"), source, output, format, status,
// reason, seconds, input_bytes, output_bytes and check. A byte that is not UTF-8 is written as
// U+FFFD, so the line is always valid JSON; a source or output path holding such a byte also has
// the key source_hex or output_hex, its exact bytes in hexadecimal, so that a script finds the file.
std::string JsonLine(const JobResult& result);

// One line for a finished job: status, time, source and where it went or why not.
std::string PlainLine(const JobResult& result);

// The live line of a running job: its place in the batch ("3 of 10"), file, percent, speed against
// real time, time left.
std::string LiveLine(const RunningJob& job, int width);

// How fast a running job goes: seconds of the source per second, and the seconds left; none
// until its percent, duration and time so far are known.
struct JobPace {
    double speed = 0;
    double secondsLeft = 0;
};
std::optional<JobPace> PaceOf(const RunningJob& job);

// One JSON object with the keys type ("progress"), job (its place, from 1), source (and source_hex
// as in JsonLine), percent, frames, speed and seconds_left (null while unknown).
std::string ProgressJsonLine(const RunningJob& job);

// A dry run's job: where it would go, and the encoder's command line as a shell would take it.
std::vector<std::string> PlanLines(const JobResult& result);
// The same as one JSON object with the keys type ("plan"), source, output, format and command (a
// list), and source_hex and output_hex as in JsonLine; command_hex, each argument in hexadecimal,
// when one of them is not UTF-8.
std::string PlanJsonLine(const JobResult& result);

// The arguments joined by blanks, each quoted for a POSIX shell where it needs it.
std::string ShellCommandText(const std::vector<std::string>& arguments);

class Report {
public:
    // json: JSON lines go to out and everything else to display. live: display is a terminal.
    Report(std::ostream& out, std::ostream& display, bool json, bool live);

    // A ProgressJsonLine on out for each running job, at most twice a second a job.
    void WriteProgressLines() { progressLines_ = true; }

    // Quiet: only failed jobs and the counts. Verbose: the encoder's own lines as well.
    enum class Loudness { Quiet, Normal, Verbose };
    void SetLoudness(Loudness loudness) { loudness_ = loudness; }
    void EncoderLine(const RunningJob& job, const std::string& line);

    void Finished(const JobResult& result);
    void Progress(const std::vector<RunningJob>& running);
    void Summary(const std::vector<JobResult>& results, bool stopped);

private:
    // Writes the lines to the display in place of the live lines, each as core::PrintableText gives
    // it: the one escaping of every line the display shows.
    void Show(const std::vector<std::string>& lines);
    void ClearLiveLines();

    std::ostream& out_;
    std::ostream& display_;
    const bool json_;
    const bool live_;
    int liveLines_ = 0;
    bool progressLines_ = false;
    std::map<int, double> progressWrittenAt_;  // by job number: its time so far at its last line
    Loudness loudness_ = Loudness::Normal;
};

}  // namespace cli
