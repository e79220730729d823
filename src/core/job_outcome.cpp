/*
 * Turns the facts noted during a job into one failure reason and its words. ReasonOf tests the
 * facts in a fixed order and the first that holds decides, so the order of its lines is the
 * ranking of causes. ReasonTextOf builds on it and takes the words from the notes where the table
 * has none.
 */
#include "core/job_outcome.h"

#include <array>
#include <utility>

#include "core/job_list.h"
#include "core/user_text.h"

namespace core {

namespace {

struct ReasonWords {
    FailureReason reason;
    const char* text;
};

// None and OutputUnusable have no row, which is why ReasonText comes back empty for them. A new
// reason needs a row here and a larger array size.
constexpr std::array<ReasonWords, 8> Words = {{
    {FailureReason::EncoderNotStarted, USER_TEXT("the encoder could not be started")},
    {FailureReason::StoppedByUser, USER_TEXT("stopped by the user")},
    {FailureReason::NoProgress, USER_TEXT("no progress for 16 s")},
    {FailureReason::OutputFolderNotWritable, USER_TEXT("the output folder is not writable")},
    {FailureReason::UnsupportedInput, USER_TEXT("the input's format or codec is not supported")},
    {FailureReason::NoSound, USER_TEXT("the source has no sound")},
    {FailureReason::DamagedInput, USER_TEXT("the input is damaged or cannot be read")},
    {FailureReason::NoOutput, USER_TEXT("the encoder ended without writing an output")},
}};

}  // namespace

void AddEncoderLine(JobNotes& notes, std::string line)
{
    notes.encoderLines.push_back(std::move(line));
    while (notes.encoderLines.size() > MostEncoderLines) notes.encoderLines.pop_front();
}

FailureReason ReasonOf(const std::string& finalStatus, const JobNotes& notes)
{
    // A done job has no reason even if error lines were noted on the way.
    if (finalStatus == DoneStatus) return FailureReason::None;
    // This and the start failure come before the test of ended, because a job without a run may
    // never have been marked as ended.
    if (!notes.outputProblem.empty()) return FailureReason::OutputUnusable;
    if (!notes.startFailure.empty()) return FailureReason::EncoderNotStarted;
    if (!notes.ended) return FailureReason::None;
    if (notes.stoppedByUser) return FailureReason::StoppedByUser;
    if (notes.stalled) return FailureReason::NoProgress;
    if (notes.outputFolderNotWritable) return FailureReason::OutputFolderNotWritable;
    if (notes.unsupportedInput) return FailureReason::UnsupportedInput;
    if (notes.noSound) return FailureReason::NoSound;
    // One noted error line is enough to blame the input once the more specific causes are ruled
    // out.
    if (notes.inputNotOpened || !notes.lastErrorLine.empty()) return FailureReason::DamagedInput;
    return FailureReason::NoOutput;
}

std::string ReasonText(FailureReason reason)
{
    for (const ReasonWords& words : Words)
        if (words.reason == reason) return words.text;
    return {};
}

std::string ReasonTextOf(const std::string& finalStatus, const JobNotes& notes)
{
    const FailureReason reason = ReasonOf(finalStatus, notes);
    return reason == FailureReason::OutputUnusable ? notes.outputProblem : ReasonText(reason);
}

bool EndedDone(const JobNotes& notes) { return notes.ended && notes.status == DoneStatus; }

double SpeedOf(const JobNotes& notes)
{
    // 120 media seconds in 60 s of running give 2.0; the test of runSeconds also prevents a
    // division by zero.
    return notes.runSeconds > 0 && notes.encoderSeconds > 0 ? notes.encoderSeconds / notes.runSeconds : 0;
}

}  // namespace core
