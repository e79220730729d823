/*
 * Turns finished jobs into rows and rows into one HTML page, and names and finds the page files.
 * ReportRowOf judges a job's notes once; CountsOf and BatchReportHtml then work from the rows
 * alone. Row texts reach the page through Cell, which escapes them, so a new column has to go
 * through it too.
 */
#include "core/batch_report.h"

#include <cstdio>

#include "core/encoder_output.h"
#include "core/time_left.h"
#include "core/utf8_text.h"

namespace core {

namespace {

constexpr const char* PageStart = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Reelvane batch report</title>
<style>
body { font-family: sans-serif; margin: 1.5em; color: #222; }
table { border-collapse: collapse; width: 100%; }
th, td { border: 1px solid #bbb; padding: 0.3em 0.5em; text-align: left; vertical-align: top; }
th { background: #e8e8e8; }
td.number { text-align: right; white-space: nowrap; }
tr.failed td { background: #fbe9e9; }
tr.warned td { background: #fff6dc; }
</style>
</head>
<body>
)";

// ReportFileName writes these two and NewestReportName looks for them, so a change here stops the
// search from finding reports written before it.
const std::string ReportPrefix = "batch-";
const std::string ReportSuffix = ".html";

// The order must match the Cell calls in BatchReportHtml, eight a row, as nothing else ties a
// heading to its cells.
constexpr const char* Columns[] = {"Source",      "Output",     "Status", "Reason",
                                   "Output size", "Time taken", "Speed",  "Check"};

std::string Cell(const std::string& text, bool number = false)
{
    return std::string(number ? "<td class=\"number\">" : "<td>") + EscapeHtml(text) + "</td>";
}

}  // namespace

std::string EscapeHtml(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // The page is UTF-8: a name in an old code page shows readably, its odd bytes as U+FFFD.
    for (const char c : ReadableUtf8(text)) {
        // Each character is replaced once, so the "&" of an added "&lt;" is not escaped again. The
        // bytes of a longer UTF-8 character are all above 0x7F and cannot match a case.
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string ByteSizeText(std::uint64_t bytes)
{
    if (bytes < 1024) return std::to_string(bytes) + " B";
    const char* units[] = {"KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes) / 1024;
    int unit = 0;
    // 1572864 bytes start as 1536 KB, go round once and give "1.5 MB". The bound of 3 keeps unit
    // inside the array, so sizes from 1024 TB up stay in TB.
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
    return text;
}

std::string FailureExplanation(const std::string& status, const JobNotes& notes)
{
    const FailureReason reason = ReasonOf(status, notes);
    if (reason == FailureReason::None) return {};
    std::string text = ReasonTextOf(status, notes);
    const std::string& detail = reason == FailureReason::EncoderNotStarted ? notes.startFailure : notes.lastErrorLine;
    // The encoder's own word that a signal interrupted it is what the reason says already.
    if (!detail.empty() && !InterruptingSignalOf(detail)) text += " (" + detail + ")";
    return text;
}

ReportRow ReportRowOf(const std::string& source, const std::string& status, const JobNotes& notes)
{
    ReportRow row;
    row.source = source;
    row.output = notes.outputPath;
    row.status = status;
    row.fate = FateOf(notes);
    row.reason = FailureExplanation(status, notes);
    row.outputBytes = notes.outputBytes;
    row.secondsTaken = notes.totalSeconds;
    row.speed = SpeedOf(notes);
    row.check = OutputCheckText(notes.check);
    return row;
}

BatchCounts CountsOf(const std::vector<ReportRow>& rows)
{
    BatchCounts counts;
    for (const ReportRow& row : rows) counts.Add(row.fate);
    return counts;
}

std::string ReportFileName(const std::string& stamp) { return ReportPrefix + stamp + ReportSuffix; }

std::string NewestReportName(const std::vector<std::string>& fileNames)
{
    std::string newest;
    for (const std::string& name : fileNames) {
        // "batch-" and ".html" take 11 characters and the name must have more, so a bare
        // "batch-.html" is no report. The size test stands first because the suffix's offset would
        // wrap below zero for a short name.
        const bool isReport = name.size() > ReportPrefix.size() + ReportSuffix.size() &&
            name.compare(0, ReportPrefix.size(), ReportPrefix) == 0 &&
            name.compare(name.size() - ReportSuffix.size(), ReportSuffix.size(), ReportSuffix) == 0;
        // Text order is time order as long as the stamps share one fixed-width form with the year
        // first.
        if (isReport && name > newest) newest = name;
    }
    return newest;
}

std::string BatchReportHtml(const std::vector<ReportRow>& rows, const std::string& finishedAt)
{
    const BatchCounts counts = CountsOf(rows);
    std::string page = PageStart;
    page += "<h1>Batch report</h1>\n<p>Finished " + EscapeHtml(finishedAt) + ": " + std::to_string(counts.done) +
        " done, " + std::to_string(counts.failed) + " failed" +
        (counts.skipped > 0 ? ", " + std::to_string(counts.skipped) + " skipped" : std::string()) +
        (counts.stopped > 0 ? ", " + std::to_string(counts.stopped) + " stopped" : std::string()) +
        ".</p>\n<table>\n<tr>";
    for (const char* column : Columns) page += std::string("<th>") + column + "</th>";
    page += "</tr>\n";
    for (const ReportRow& row : rows) {
        const bool skipped = row.fate == JobFate::Skipped;
        // For the row's colour, every fate but Done and Skipped counts as failed, a stopped job
        // included, though the heading counts stopped jobs apart. A Done row gets the warning
        // colour when its check has a text other than "passed".
        const bool failed = row.fate != JobFate::Done && !skipped;
        const bool warned = skipped || (!failed && !row.check.empty() && row.check != "passed");
        page += failed ? "<tr class=\"failed\">" : warned ? "<tr class=\"warned\">" : "<tr>";
        page += Cell(row.source) + Cell(row.output) +
            Cell(skipped                  ? "Skipped"
                     : row.status.empty() ? "-"
                                          : row.status) +
            Cell(row.reason);
        // In these three columns a zero leaves the cell empty, so no "0 B" is shown for a job
        // without output.
        page += Cell(row.outputBytes > 0 ? ByteSizeText(row.outputBytes) : "", true);
        page += Cell(row.secondsTaken > 0 ? ClockText(row.secondsTaken) : "", true);
        page += Cell(row.speed > 0 ? SpeedText(row.speed) : "", true);
        page += Cell(row.check) + "</tr>\n";
    }
    page += "</table>\n</body>\n</html>\n";
    return page;
}

}  // namespace core
