#pragma once
// What the console program shows while and after a batch runs: live lines and a summary table on a
// terminal, one line per finished job elsewhere, and JSON lines for reports merged from many runs.

#include <ostream>
#include <string>
#include <vector>

#include "cli/batch_runner.h"
#include "cli/job_result.h"

namespace cli {

// One JSON object on one line with exactly the keys source, output, format, status, reason,
// seconds, input_bytes, output_bytes and check. Bytes that are not UTF-8 are written as the
// characters U+0080 to U+00FF, so the line is always valid JSON.
std::string JsonLine(const JobResult& result);

// One line for a finished job: status, time, source and where it went or why not.
std::string PlainLine(const JobResult& result);

// The live line of a running job: file, percent, speed against real time, time left.
std::string LiveLine(const RunningJob& job, int width);

class Report {
public:
    // json: JSON lines go to out and everything else to display. live: display is a terminal.
    Report(std::ostream& out, std::ostream& display, bool json, bool live);

    void Finished(const JobResult& result);
    void Progress(const std::vector<RunningJob>& running);
    void Summary(const std::vector<JobResult>& results, bool stopped);

private:
    void ClearLiveLines();

    std::ostream& out_;
    std::ostream& display_;
    const bool json_;
    const bool live_;
    int liveLines_ = 0;
};

}  // namespace cli
