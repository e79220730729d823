#pragma once
// The report of a finished batch: one row a job, written as a page of HTML that any browser shows.

#include <cstdint>
#include <string>
#include <vector>

#include "core/batch_progress.h"
#include "core/job_outcome.h"

namespace core {

struct ReportRow {
    std::string source;
    std::string output;
    std::string status;  // the job list's "Progress" text as the batch left it
    JobFate fate = JobFate::LeftOut;
    std::string reason;  // why it failed, with the encoder's last error line; empty when it did not
    std::uint64_t outputBytes = 0;
    double secondsTaken = 0;  // every run of the job
    double speed = 0;  // against real time; 0 when unknown
    std::string check;  // the output check in words; empty when not checked
};

// A job's row from its list texts and what the engine noted.
ReportRow ReportRowOf(const std::string& source, const std::string& status, const JobNotes& notes);

// The reason a job failed in words, followed by the encoder's last error line when there is one;
// empty when the job did not fail.
std::string FailureExplanation(const std::string& status, const JobNotes& notes);

// The rows counted by their fate, as the status bar counts the same jobs.
BatchCounts CountsOf(const std::vector<ReportRow>& rows);

// The whole page. Every text from outside (paths, encoder lines) is escaped.
std::string BatchReportHtml(const std::vector<ReportRow>& rows, const std::string& finishedAt);

// The file name of a report written at that time stamp ("20261216-080000"); the names sort by time.
std::string ReportFileName(const std::string& stamp);

// The newest report among the names of a folder's files; empty when none is a report.
std::string NewestReportName(const std::vector<std::string>& fileNames);

// A size in bytes as "0 B", "512 B", "1.5 KB", "2.3 MB", "1.1 GB" (1024 to the next unit).
std::string ByteSizeText(std::uint64_t bytes);

// Text made safe to stand in a UTF-8 HTML page.
std::string EscapeHtml(const std::string& text);

}  // namespace core
