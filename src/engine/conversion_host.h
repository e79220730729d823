#pragma once
// What a batch asks of its host and what it tells it, as values. The window turns them into row
// texts, the bar and the status bar; the console program into its lines and results; tests record
// them. Every call comes on the host's thread, through the hand-off, except CheckOutput.

#include <optional>
#include <string>

#include "core/file_stamp.h"
#include "core/job.h"
#include "core/job_outcome.h"
#include "core/output_check.h"

namespace engine {

// What happened to one job, as one value: the stage it reached, when it reached one, and each
// text or figure that changed. Fields left empty did not change.
struct JobUpdate {
    enum class Stage {
        Running,  // only the fields below changed
        Next,  // the job is the next one looked at
        Started,  // its first run is about to start
        RunEnded,  // a run of its encoder is over; complete is false for a run that the user stopped
        RunCleared,  // the pause after a run is over
        Finished,  // the batch is done with the job: converted, failed or passed over
    };
    JobUpdate(int id = 0, Stage reached = Stage::Running) : jobId(id), stage(reached) {}

    int jobId;  // the Job's id
    Stage stage;
    bool complete = false;  // RunEnded
    std::optional<std::string> status;  // "Re-scan", "Done", "Failed", "Aborted"
    std::optional<double> percent;  // of the source's duration; may pass 100
    std::optional<std::string> frames;
    std::optional<std::string> outputSize;  // in kilobytes; empty: no output any more
    std::optional<std::string> duration;  // learnt while running (CD tracks)
    std::optional<std::string> line;  // a whole line of the encoder's output
    std::optional<core::JobNotes> outcome;  // Finished: how the job ended, its reason and its check
};

// How a batch ended.
struct BatchEnd {
    bool anyJobStarted = false;  // some job got as far as its first run
    bool stopped = false;  // Stop ended it
    // The batch went through its list: no Stop, no abandoning, and something was ticked.
    bool ranToEnd = false;
    int jobsFinished = 0;  // the jobs the batch was done with, passed over or not
    int jobsDone = 0;  // of those, the jobs that ended "Done"
};

class ConversionHost {
public:
    virtual ~ConversionHost() = default;

    // Questions, asked before the batch's first job.
    virtual bool RequiredFilesMissing() = 0;  // says so to the user itself
    // Reads back the output of a run that is "Done" unless the output proves not whole: its source,
    // the output, the output's extension, and what the encoder said it read of the source. Runs on
    // the batch's thread. A host that does not check returns a check not made, which decides
    // nothing.
    virtual core::OutputCheck CheckOutput(const std::string& source, const std::string& output,
                                          const std::string& extension, const core::SourceRead& read) = 0;

    // The batch as a whole.
    virtual void Tell(const std::string& message) = 0;  // a message box the batch gives the user
    virtual void BatchStarted() = 0;  // some job is ticked: converting begins
    virtual void BatchAbandoned(const std::string& why) = 0;  // the batch cannot go on (the output folder)
    // The batch is over.
    virtual void BatchEnded(const BatchEnd& end) = 0;

    // One job.
    virtual void JobUpdated(const JobUpdate& update) = 0;
    // A run is about to write this output, which stood as before until now. A host that keeps its
    // list across a crash notes it there before the run starts.
    virtual void JobOutputClaimed(int /*jobId*/, const std::string& /*path*/, const core::FileStamp& /*before*/) {}
};

}  // namespace engine
