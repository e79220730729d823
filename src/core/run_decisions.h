#pragma once
// What the engine decides about one job, as functions of plain facts: how a run ended, in which
// input modes a source is tried, when the watchdog ends an encoder, and which output goes.

#include <optional>
#include <string>
#include <vector>

#include "core/file_stamp.h"
#include "core/input_mode.h"

namespace core {

// The modes a source is tried in, in order: RealMedia through the tolerant mode first, everything
// else directly first; a .mov retries as QuickTime. There is never a third attempt.
std::vector<InputMode> InputModesOf(const std::string& source);

// How a job's first attempt is made: the output's extension from the job's format key, and the
// first of the source's input modes.
struct FirstAttempt {
    std::string outputExtension;
    InputMode inputMode = InputMode::Direct;
};
FirstAttempt FirstAttemptOf(const std::string& formatKey, const std::string& source);

// The error the runner saw in the encoder's output, which also ended the run.
enum class RunError {
    None,
    InputNotOpened,  // the first line was not the input's header
    UnsupportedInput,  // the encoder cannot decode the input
    ErrorLine,  // any other line with an error text
    OutputNotWritten,  // the system would not let the encoder write its output
};

// The job's output as it stands when the run has ended.
enum class OutputState { Missing, Empty, Written, LookUpFailed };

struct RunFacts {
    bool started = false;  // the encoder was started
    RunError error = RunError::None;
    bool retryPass = false;  // this run is the job's second attempt, in the other input mode
    OutputState output = OutputState::Missing;
    bool stoppedByUser = false;
    bool stalled = false;  // the watchdog ended the encoder
    // How the encoder ended when nothing of ours ended it: a signal someone else sent (0: none),
    // or the status it exited with. An encoder that ended either way wrote no whole output.
    int outsideSignal = 0;
    int exitStatus = 0;
    bool checkFailed = false;  // reading the output back found it not whole
};

enum class RunEnd {
    Done,
    Failed,
    Aborted,  // stopped by the user
    RetryOtherMode,  // the job is tried again in the other input mode
    Stalled,  // ended by the watchdog; what it wrote stands
};

struct RunVerdict {
    RunEnd end = RunEnd::Failed;
    const char* rowText = nullptr;  // the job row's "Progress" text; none: the row keeps its text
    bool removeOutput = false;  // what the run wrote goes (a file it did not write always stays)
    bool operator==(const RunVerdict& other) const;
};

RunVerdict VerdictOf(const RunFacts& facts);

// True when the run is "Done" unless reading its output back finds it not whole: the check decides.
bool AwaitsOutputCheck(const RunFacts& facts);

// The stall watchdog's count across its ticks.
struct StallWatch {
    std::optional<std::string> lastSeen;  // the frame count at the tick before
    int unchangedTicks = 0;
    int ticks = 0;  // every tick of the run so far
};

// One tick of the watchdog, given the run's latest frame count (none before the first). Ticks count
// while the count stands still; an encoder that has reported no frame count is never stalled.
StallWatch NextStallWatch(const StallWatch& watch, const std::optional<std::string>& frames);

// True on the very tick that the count has stood still tickLimit times in a row.
bool EndsStalledEncoder(const StallWatch& watch, int tickLimit);

// The keep-or-remove rule for what a failed or stopped run leaves: the file goes when it is not
// the file that `before` describes, untouched. A file that was there and that nothing touched is the
// user's and stays.
bool WrittenSince(const FileStamp& before, const FileStamp& now);

}  // namespace core
