#include "core/job_outcome.h"

#include <array>
#include <utility>

#include "core/encoder_output.h"
#include "core/job_list.h"
#include "core/user_text.h"

namespace core {

namespace {

struct ReasonWords {
    FailureReason reason;
    const char* text;
};

constexpr std::array<ReasonWords, 28> Words = {{
    {FailureReason::EncoderNotStarted, USER_TEXT("the encoder could not be started")},
    {FailureReason::StoppedByUser, USER_TEXT("stopped by the user")},
    {FailureReason::NoProgress, USER_TEXT("no progress for 16 s")},
    {FailureReason::OutputFolderNotWritable, USER_TEXT("the output folder is not writable")},
    {FailureReason::UnsupportedInput, USER_TEXT("the input's format or codec is not supported")},
    {FailureReason::NoSound, USER_TEXT("the source has no sound")},
    {FailureReason::DamagedInput, USER_TEXT("the input is damaged or cannot be read")},
    {FailureReason::NoOutput, USER_TEXT("the encoder ended without writing an output")},
    {FailureReason::OutputDiskFull, USER_TEXT("no space left on the output's disk")},
    {FailureReason::OutputQuotaExceeded, USER_TEXT("the disk quota for the output is used up")},
    {FailureReason::OutputTooLarge, USER_TEXT("the output is too large for its disk or the file size limit")},
    {FailureReason::OutputReadOnly, USER_TEXT("the output's disk is read-only")},
    {FailureReason::OutputPermissionDenied, USER_TEXT("the output cannot be written: permission denied")},
    {FailureReason::OutputIoError, USER_TEXT("the output cannot be written: I/O error")},
    {FailureReason::OutputFolderGone, USER_TEXT("the output folder is gone")},
    {FailureReason::OutputNotWritten, USER_TEXT("the output cannot be written")},
    {FailureReason::SourcePermissionDenied, USER_TEXT("the source cannot be read: permission denied")},
    {FailureReason::SourceIoError, USER_TEXT("the source cannot be read: I/O error")},
    {FailureReason::SourceGone, USER_TEXT("the source file is gone")},
    {FailureReason::SourceShortened, USER_TEXT("the source file was cut short while it was converted")},
    {FailureReason::SourceNotRead, USER_TEXT("the source cannot be read")},
    {FailureReason::EndedFromOutside, USER_TEXT("the encoder was ended from outside (signal %1)")},
    {FailureReason::EncoderFailed, USER_TEXT("the encoder stopped with status %1")},
    {FailureReason::SourceNameTooLong, USER_TEXT("the source cannot be read: the name is too long")},
    {FailureReason::SourceLinkLoop, USER_TEXT("the source cannot be read: too many levels of symbolic links")},
    {FailureReason::SourceEmpty, USER_TEXT("the file is empty")},
    {FailureReason::SourceIsFolder, USER_TEXT("the source is a folder")},
    {FailureReason::SourceNotAFile, USER_TEXT("the source is not a regular file")},
}};

struct FaultReason {
    FileSide side;
    FileCause cause;
    FailureReason reason;
};

// The reason for a file the encoder could not read or write; a fault not here is the side's
// reason without a cause.
// One fault a row, laid out by hand.
// clang-format off
constexpr FaultReason FaultReasons[] = {
    {FileSide::Output, FileCause::NoSpace,          FailureReason::OutputDiskFull},
    {FileSide::Output, FileCause::QuotaExceeded,    FailureReason::OutputQuotaExceeded},
    {FileSide::Output, FileCause::TooLarge,         FailureReason::OutputTooLarge},
    {FileSide::Output, FileCause::ReadOnly,         FailureReason::OutputReadOnly},
    {FileSide::Output, FileCause::PermissionDenied, FailureReason::OutputPermissionDenied},
    {FileSide::Output, FileCause::IoError,          FailureReason::OutputIoError},
    {FileSide::Output, FileCause::Gone,             FailureReason::OutputFolderGone},
    {FileSide::Source, FileCause::PermissionDenied, FailureReason::SourcePermissionDenied},
    {FileSide::Source, FileCause::IoError,          FailureReason::SourceIoError},
    {FileSide::Source, FileCause::Gone,             FailureReason::SourceGone},
    {FileSide::Source, FileCause::Shortened,        FailureReason::SourceShortened},
};
// clang-format on

FailureReason ReasonOfFault(const FileFault& fault)
{
    for (const FaultReason& row : FaultReasons)
        if (row.side == fault.side && row.cause == fault.cause) return row.reason;
    return fault.side == FileSide::Output ? FailureReason::OutputNotWritten : FailureReason::SourceNotRead;
}

// The reason for what the look at a source found, before a run or after a failed one: the same
// words as for what the encoder reported of its source, where the cause is the same. A source
// that cannot be read for a cause not here gives SourceNotRead with the system's words.
struct SourceReason {
    SourceState state;
    AccessError error;
    FailureReason reason;
};

// One state a row, laid out by hand.
// clang-format off
constexpr SourceReason SourceReasons[] = {
    {SourceState::Gone,       AccessError::None,             FailureReason::SourceGone},
    {SourceState::Unreadable, AccessError::PermissionDenied, FailureReason::SourcePermissionDenied},
    {SourceState::Unreadable, AccessError::InputOutput,      FailureReason::SourceIoError},
    {SourceState::Unreadable, AccessError::NameTooLong,      FailureReason::SourceNameTooLong},
    {SourceState::Unreadable, AccessError::LinkLoop,         FailureReason::SourceLinkLoop},
    {SourceState::Empty,      AccessError::None,             FailureReason::SourceEmpty},
    {SourceState::Folder,     AccessError::None,             FailureReason::SourceIsFolder},
    {SourceState::NotAFile,   AccessError::None,             FailureReason::SourceNotAFile},
};
// clang-format on

FailureReason ReasonOfSource(const SourceLook& look)
{
    if (look.state == SourceState::Readable) return FailureReason::None;
    for (const SourceReason& row : SourceReasons)
        if (row.state == look.state && (row.state != SourceState::Unreadable || row.error == look.error))
            return row.reason;
    return FailureReason::SourceNotRead;
}

// A source that cannot be read for a cause the table has no row for, in the system's words.
constexpr const char* UnreadableInSystemWords = USER_TEXT("the source cannot be read: %1");

// The system's words as the middle of a sentence: "Stale file handle" reads "stale file handle".
std::string InSentence(std::string words)
{
    if (!words.empty() && words[0] >= 'A' && words[0] <= 'Z') words[0] = static_cast<char>(words[0] - 'A' + 'a');
    return words;
}

}  // namespace

void AddEncoderLine(JobNotes& notes, std::string line)
{
    notes.encoderLines.push_back(std::move(line));
    while (notes.encoderLines.size() > MostEncoderLines) notes.encoderLines.pop_front();
}

FailureReason ReasonOf(const std::string& finalStatus, const JobNotes& notes)
{
    if (finalStatus == DoneStatus) return FailureReason::None;
    if (!notes.outputProblem.empty()) return FailureReason::OutputUnusable;
    if (!notes.startFailure.empty()) return FailureReason::EncoderNotStarted;
    if (!notes.ended) return FailureReason::None;
    if (notes.stoppedByUser) return FailureReason::StoppedByUser;
    if (notes.stalled) return FailureReason::NoProgress;
    if (notes.outsideSignal != 0) return FailureReason::EndedFromOutside;
    if (notes.exitStatus != 0) return FailureReason::EncoderFailed;
    if (notes.check.Failed()) return FailureReason::OutputNotWhole;
    // What the system told the encoder about a file names the cause more closely than a look at
    // the folder afterwards (a read-only disk, not just a folder that cannot be written).
    if (const auto fault = FileFaultOf(notes.lastErrorLine)) return ReasonOfFault(*fault);
    // A source found unusable before the run, or after a run whose encoder named no cause: that is
    // the cause of whatever else the encoder said (a file cut short names itself above).
    if (const FailureReason source = ReasonOfSource(notes.sourceLook); source != FailureReason::None) return source;
    if (notes.outputFolderNotWritable) return FailureReason::OutputFolderNotWritable;
    if (notes.unsupportedInput) return FailureReason::UnsupportedInput;
    if (notes.noSound) return FailureReason::NoSound;
    if (notes.inputNotOpened || !notes.lastErrorLine.empty()) return FailureReason::DamagedInput;
    return FailureReason::NoOutput;
}

std::string ReasonText(FailureReason reason)
{
    for (const ReasonWords& words : Words)
        if (words.reason == reason) return words.text;
    return {};
}

TextWithFigures ReasonWordsOf(const std::string& finalStatus, const JobNotes& notes)
{
    switch (const FailureReason reason = ReasonOf(finalStatus, notes)) {
    case FailureReason::OutputUnusable: return {notes.outputProblem, {}};
    case FailureReason::OutputNotWhole: return FailedCheckWords(notes.check);
    case FailureReason::EndedFromOutside: return {ReasonText(reason), {std::to_string(notes.outsideSignal)}};
    case FailureReason::EncoderFailed: return {ReasonText(reason), {std::to_string(notes.exitStatus)}};
    default:
        if (reason != FailureReason::None && ReasonOfSource(notes.sourceLook) == reason)
            return SourceProblemWords(notes.sourceLook);
        return {ReasonText(reason), {}};
    }
}

std::string ReasonTextOf(const std::string& finalStatus, const JobNotes& notes)
{
    return ReasonWordsOf(finalStatus, notes).Filled();
}

TextWithFigures SourceProblemWords(const SourceLook& look)
{
    const FailureReason reason = ReasonOfSource(look);
    if (reason == FailureReason::SourceNotRead && !look.systemWords.empty())
        return {UnreadableInSystemWords, {InSentence(look.systemWords)}};
    return {ReasonText(reason), {}};
}

std::string SourceProblemText(const SourceLook& look) { return SourceProblemWords(look).Filled(); }

bool PassedOver(const JobNotes& notes)
{
    return notes.ended && notes.status.empty() && notes.sourceLook.state == SourceState::Gone;
}

bool EndedDone(const JobNotes& notes) { return notes.ended && notes.status == DoneStatus; }

JobFate FateOf(const JobNotes& notes)
{
    if (notes.source.empty()) return JobFate::LeftOut;
    if (PassedOver(notes)) return JobFate::Skipped;
    if (EndedDone(notes)) return JobFate::Done;
    if (ReasonOf(notes.status, notes) == FailureReason::StoppedByUser) return JobFate::Stopped;
    return JobFate::Failed;
}

double SpeedOf(const JobNotes& notes)
{
    // 120 media seconds in 60 s of running give 2.0; the test of runSeconds also prevents a
    // division by zero.
    return notes.runSeconds > 0 && notes.encoderSeconds > 0 ? notes.encoderSeconds / notes.runSeconds : 0;
}

}  // namespace core
