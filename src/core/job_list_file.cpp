#include "core/job_list_file.h"

#include <charconv>
#include <optional>

#include "core/escapes.h"
#include "core/job_list.h"

namespace core {

namespace {

constexpr const char* Signature = "reelvane job list";
constexpr const char* FormatRecord = "format";
constexpr const char* SessionRecord = "session";
constexpr const char* EndedCleanlyWord = "ended";
constexpr const char* StillOpenWord = "open";
constexpr const char* SavedJobRecord = "job";
constexpr const char* ClaimRecord = "claim";
constexpr const char* FolderRecord = "folder";  // the folder a job came through, after the job
constexpr const char* EndRecord = "end";  // a file cut short has none
constexpr std::size_t JobFields = 3 + JobSubItemCount;
constexpr std::size_t ClaimFields = 9;

// Fields are separated by tabs and records by line feeds, so both, and the escape, are escaped
// (core/escapes.h).

std::vector<std::string> SplitAt(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

template <typename Number>
std::optional<Number> NumberOf(const std::string& text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string Record(std::initializer_list<std::string> fields)
{
    std::string line;
    for (const std::string& field : fields) {
        if (!line.empty()) line += '\t';
        line += field;
    }
    return line + '\n';
}

class Reader {
public:
    explicit Reader(SavedJobList& list) : list_(list) {}

    // False when the record is not one this version writes, or not whole.
    bool Take(const std::vector<std::string>& fields)
    {
        if (ended_) return false;  // nothing may follow the end
        const std::string& kind = fields[0];
        if (kind == FormatRecord && fields.size() == 2) return TakeFormat(fields);
        if (kind == SessionRecord && fields.size() == 2) return TakeSession(fields[1]);
        if (kind == SavedJobRecord && fields.size() == JobFields) return TakeJob(fields);
        if (kind == ClaimRecord && fields.size() == ClaimFields) return TakeClaim(fields);
        if (kind == FolderRecord && fields.size() == 2) return TakeFolder(fields[1]);
        if (kind == EndRecord && fields.size() == 2) {
            ended_ = true;
            return formatSeen_ && sessionSeen_ && NumberOf<std::size_t>(fields[1]) == list_.jobs.size();
        }
        return false;
    }
    bool Ended() const { return ended_; }

private:
    bool TakeFormat(const std::vector<std::string>& fields)
    {
        const auto format = BackslashUnescaped(fields[1]);
        if (!format || formatSeen_) return false;
        formatSeen_ = true;
        list_.format = *format;
        return true;
    }

    bool TakeSession(const std::string& word)
    {
        if (sessionSeen_ || (word != EndedCleanlyWord && word != StillOpenWord)) return false;
        sessionSeen_ = true;
        list_.endedCleanly = word == EndedCleanlyWord;
        return true;
    }

    bool TakeJob(const std::vector<std::string>& fields)
    {
        if (fields[1] != "0" && fields[1] != "1") return false;
        SavedJob job;
        job.ticked = fields[1] == "1";
        const auto source = BackslashUnescaped(fields[2]);
        if (!source) return false;
        job.source = *source;
        for (std::size_t i = 3; i < fields.size(); ++i) {
            const auto text = BackslashUnescaped(fields[i]);
            if (!text) return false;
            job.subItems.push_back(*text);
        }
        list_.jobs.push_back(std::move(job));
        return true;
    }

    // The folder belongs to the job just before it; an empty one would not have been written.
    bool TakeFolder(const std::string& field)
    {
        const auto folder = BackslashUnescaped(field);
        if (!folder || folder->empty() || list_.jobs.empty() || !list_.jobs.back().throughFolder.empty() ||
            !list_.claims.empty())
            return false;
        list_.jobs.back().throughFolder = *folder;
        return true;
    }

    bool TakeClaim(const std::vector<std::string>& fields)
    {
        const auto row = NumberOf<int>(fields[1]);
        const auto path = BackslashUnescaped(fields[2]);
        const auto device = NumberOf<std::uint64_t>(fields[4]);
        const auto inode = NumberOf<std::uint64_t>(fields[5]);
        const auto bytes = NumberOf<std::uint64_t>(fields[6]);
        const auto modified = NumberOf<std::int64_t>(fields[7]);
        const auto changed = NumberOf<std::int64_t>(fields[8]);
        if (!row || !path || path->empty() || (fields[3] != "0" && fields[3] != "1") || !device || !inode || !bytes ||
            !modified || !changed)
            return false;
        // Claims follow the jobs they belong to.
        if (*row < 0 || static_cast<std::size_t>(*row) >= list_.jobs.size()) return false;
        OutputClaim claim{*row, *path, {fields[3] == "1", *device, *inode, *bytes, *modified, *changed}};
        list_.claims.push_back(std::move(claim));
        return true;
    }

    SavedJobList& list_;
    bool formatSeen_ = false;
    bool sessionSeen_ = false;
    bool ended_ = false;
};

bool IsOutcome(const std::string& progress)
{
    return progress == DoneStatus || progress == FailedStatus || progress == AbortedStatus;
}

const std::string& ProgressOf(const SavedJob& job) { return job.subItems[ProgressColumn]; }

}  // namespace

std::string JobListFileText(const SavedJobList& list)
{
    std::string text = Record({Signature, std::to_string(JobListFileVersion)});
    text += Record({FormatRecord, BackslashEscaped(list.format)});
    text += Record({SessionRecord, list.endedCleanly ? EndedCleanlyWord : StillOpenWord});
    for (const SavedJob& job : list.jobs) {
        std::string line =
            std::string(SavedJobRecord) + '\t' + (job.ticked ? "1" : "0") + '\t' + BackslashEscaped(job.source);
        for (int column = 0; column < JobSubItemCount; ++column) {
            const auto index = static_cast<std::size_t>(column);
            line += '\t';
            if (index < job.subItems.size()) line += BackslashEscaped(job.subItems[index]);
        }
        text += line + '\n';
        if (!job.throughFolder.empty()) text += Record({FolderRecord, BackslashEscaped(job.throughFolder)});
    }
    for (const OutputClaim& claim : list.claims) {
        const FileStamp& s = claim.before;
        text += Record({ClaimRecord, std::to_string(claim.row), BackslashEscaped(claim.path), s.exists ? "1" : "0",
                        std::to_string(s.device), std::to_string(s.inode), std::to_string(s.bytes),
                        std::to_string(s.modifiedNs), std::to_string(s.changedNs)});
    }
    text += Record({EndRecord, std::to_string(list.jobs.size())});
    return text;
}

JobListParse ParseJobListFile(const std::string& text)
{
    JobListParse parse;
    if (text.size() > MaxJobListFileBytes) {
        parse.outcome = JobListRead::TooLarge;
        return parse;
    }
    if (text.find('\0') != std::string::npos || text.empty() || text.back() != '\n') return parse;
    std::vector<std::string> lines = SplitAt(text.substr(0, text.size() - 1), '\n');

    const std::vector<std::string> header = SplitAt(lines.front(), '\t');
    if (header.size() != 2 || header[0] != Signature) return parse;
    const auto version = NumberOf<int>(header[1]);
    if (!version || *version < 1) return parse;
    if (*version > JobListFileVersion) {
        parse.outcome = JobListRead::Newer;
        return parse;
    }

    SavedJobList list;
    Reader reader(list);
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (!reader.Take(SplitAt(lines[i], '\t'))) return parse;
    if (!reader.Ended()) return parse;
    parse.outcome = JobListRead::Read;
    parse.list = std::move(list);
    return parse;
}

SavedJobList CollectJobList(const JobTable& jobs, const std::string& format, std::vector<OutputClaim> claims)
{
    SavedJobList list;
    list.format = format;
    list.jobs.reserve(static_cast<std::size_t>(jobs.RowCount()));
    for (int row = 0; row < jobs.RowCount(); ++row) {
        const JobRecord& record = jobs.Record(row);
        list.jobs.push_back(
            {record.source, {record.subItems.begin(), record.subItems.end()}, record.ticked, record.throughFolder});
    }
    list.claims = std::move(claims);
    return list;
}

bool JobNotDone(const SavedJob& job) { return job.ticked && !IsOutcome(ProgressOf(job)); }

int JobsNotDone(const SavedJobList& list)
{
    int count = 0;
    for (const SavedJob& job : list.jobs) count += JobNotDone(job) ? 1 : 0;
    return count;
}

bool OffersRestore(const SavedJobList& list) { return !list.endedCleanly && JobsNotDone(list) > 0; }

std::vector<SavedJob> JobsToRestore(const SavedJobList& list)
{
    std::vector<SavedJob> jobs = list.jobs;
    for (SavedJob& job : jobs) {
        if (ProgressOf(job) == DoneStatus) job.ticked = false;
        if (IsOutcome(ProgressOf(job)) || ProgressOf(job).empty()) continue;
        // A percentage or "Re-scan": the job was running.
        job.subItems[ProgressColumn].clear();
        job.subItems[FramesColumn].clear();
    }
    return jobs;
}

void AppendJobs(JobTable& table, const std::vector<SavedJob>& jobs)
{
    for (const SavedJob& job : jobs) table.Append(job.source, job.subItems, job.ticked, job.throughFolder);
}

std::vector<OutputClaim> OutputsLeftUnfinished(const SavedJobList& list)
{
    std::vector<OutputClaim> left;
    for (const OutputClaim& claim : list.claims)
        if (ProgressOf(list.jobs[static_cast<std::size_t>(claim.row)]) != DoneStatus) left.push_back(claim);
    return left;
}

}  // namespace core
