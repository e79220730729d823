#include "core/run_decisions.h"

#include "core/encoder_output.h"
#include "core/job_list.h"
#include "core/media_kinds.h"
#include "core/text_rules.h"

namespace core {

std::vector<InputMode> InputModesOf(const std::string& source)
{
    if (IsRealMediaPath(source)) return {InputMode::Tolerant, InputMode::Direct};
    if (LowerCaseExtension(source) == ".mov") return {InputMode::Direct, InputMode::QuickTime};
    return {InputMode::Direct, InputMode::Tolerant};
}

FirstAttempt FirstAttemptOf(const std::string& formatKey, const std::string& source)
{
    return {LowerAZ(TrimBlanks(formatKey)), InputModesOf(source).front()};
}

bool RunVerdict::operator==(const RunVerdict& other) const
{
    const std::string text = rowText ? rowText : "", otherText = other.rowText ? other.rowText : "";
    return end == other.end && (rowText == nullptr) == (other.rowText == nullptr) && text == otherText &&
        removeOutput == other.removeOutput;
}

RunVerdict VerdictOf(const RunFacts& facts)
{
    const bool outputThere = facts.output == OutputState::Empty || facts.output == OutputState::Written;
    // An encoder that never started wrote nothing; a file of the output's name is older and keeps the
    // row as it was.
    if (!facts.started) return {RunEnd::Failed, outputThere ? nullptr : FailedStatus, false};

    // Whatever else the run's end is, a row whose run stalled or left no output says "Failed".
    const auto failedOr = [&](const char* text) { return facts.stalled || !outputThere ? FailedStatus : text; };
    if (facts.stoppedByUser) return {RunEnd::Aborted, failedOr(AbortedStatus), true};

    // The first attempt's failure is not the job's yet: the row keeps its text until the retry. The
    // input mode changes how the source is read, never where the output goes: an output that could not
    // be written fails alike in the other mode, after filling a full disk a second time.
    const bool nothingUsable =
        facts.error != RunError::None || facts.output == OutputState::Missing || facts.output == OutputState::Empty;
    const bool otherModeMayHelp = facts.error != RunError::OutputNotWritten;
    if (!facts.retryPass && nothingUsable && otherModeMayHelp) return {RunEnd::RetryOtherMode, failedOr(nullptr), true};

    // What could not be written whole is no result, however far it got.
    if (facts.error == RunError::OutputNotWritten) return {RunEnd::Failed, FailedStatus, true};
    // What a stalled run wrote before the watchdog ended it is the job's result; an empty file is none.
    if (facts.stalled) return {RunEnd::Stalled, FailedStatus, facts.output == OutputState::Empty};

    // Killed from outside, ended on a failure of its own, or an output found cut: whatever the lines
    // said, what it wrote is no conversion of the whole source.
    if (facts.outsideSignal != 0 || facts.exitStatus != 0 || facts.checkFailed)
        return facts.retryPass ? RunVerdict{RunEnd::Failed, FailedStatus, true}
                               : RunVerdict{RunEnd::RetryOtherMode, failedOr(nullptr), true};
    if (facts.error == RunError::None && facts.output == OutputState::Written) return {RunEnd::Done, DoneStatus, false};
    return {RunEnd::Failed, FailedStatus, true};
}

bool AwaitsOutputCheck(const RunFacts& facts)
{
    RunFacts unchecked = facts;
    unchecked.checkFailed = false;
    return VerdictOf(unchecked).end == RunEnd::Done;
}

StallWatch NextStallWatch(const StallWatch& watch, const std::optional<std::string>& frames)
{
    const bool standing = frames && watch.lastSeen && *frames == *watch.lastSeen;
    return {frames, standing ? watch.unchangedTicks + 1 : 0, watch.ticks + 1};
}

bool EndsStalledEncoder(const StallWatch& watch, int tickLimit) { return watch.unchangedTicks == tickLimit; }

bool WrittenSince(const FileStamp& before, const FileStamp& now) { return now.exists && now != before; }

}  // namespace core
