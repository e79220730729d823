#pragma once
// The saved job list: its rows, the chosen format and the outputs that running jobs claimed, as a
// plain versioned text file. Writing it, reading it back whole or not at all, and what a restart
// makes of it.

#include <cstddef>
#include <string>
#include <vector>

#include "core/file_stamp.h"
#include "core/job_table.h"

namespace core {

inline constexpr const char* JobListFileName = "vevazu.joblist";

// A hundred thousand rows of long paths fit; a file larger than this is not one this program wrote.
inline constexpr std::size_t MaxJobListFileBytes = std::size_t{64} * 1024 * 1024;

// The version this program writes. A file of a higher version is left alone; version 1 knew no
// folders that jobs came through, so its jobs count as added one by one.
inline constexpr int JobListFileVersion = 2;

struct SavedJob {
    std::string source;  // the source's path, its bytes as the job keeps them
    std::vector<std::string> subItems;  // the six columns after it, in their order
    bool ticked = true;
    std::string throughFolder = {};  // the folder it was added through; empty for none
    bool operator==(const SavedJob&) const = default;
};

// An output a job's run was about to write, with the file as it stood just before: whatever
// changed it since was that run.
struct OutputClaim {
    int row = 0;
    std::string path;
    FileStamp before;
    bool operator==(const OutputClaim&) const = default;
};

struct SavedJobList {
    std::string format;  // the output format's name, as listed
    std::vector<SavedJob> jobs;
    std::vector<OutputClaim> claims;  // of the batch that was running; none after a batch
    // The program ended normally with no batch running. Until then every save says otherwise, so a
    // crash, a kill or a power cut leaves a list that says so.
    bool endedCleanly = false;
    bool operator==(const SavedJobList&) const = default;
};

std::string JobListFileText(const SavedJobList& list);

enum class JobListRead { Read, Damaged, TooLarge, Newer };

struct JobListParse {
    JobListRead outcome = JobListRead::Damaged;
    SavedJobList list;  // empty unless Read: a file is taken whole or not at all
};

JobListParse ParseJobListFile(const std::string& text);

// The list as the table holds it now.
SavedJobList CollectJobList(const JobTable& jobs, const std::string& format, std::vector<OutputClaim> claims);

// A ticked job that has no outcome yet: waiting, or running when the program ended.
bool JobNotDone(const SavedJob& job);
int JobsNotDone(const SavedJobList& list);
// Whether to offer the list back: its program did not end normally, and left jobs not done. After
// a normal end the program starts with an empty list, as it always has.
bool OffersRestore(const SavedJobList& list);

// The rows as they come back: a job that was running waits again, with its progress and frames
// cleared; a done job stays done and is no longer ticked, so the next batch goes on with the rest.
std::vector<SavedJob> JobsToRestore(const SavedJobList& list);
void AppendJobs(JobTable& table, const std::vector<SavedJob>& jobs);

// The claimed outputs of jobs that did not end "Done": what their runs wrote is cut short.
std::vector<OutputClaim> OutputsLeftUnfinished(const SavedJobList& list);

}  // namespace core
