#pragma once
// What a batch asks of its host and what it tells it. The window turns these into row texts, the
// bar and the status bar; the console program into its lines and results; tests record them.
// Every call comes on the host's thread, through the hand-off, except CheckOutput.

#include <string>
#include <vector>

#include "core/file_stamp.h"
#include "core/job.h"
#include "core/output_check.h"

namespace engine {

// How a batch ended.
struct BatchEnd {
    bool anyJobStarted = false;  // some job got as far as its first run
    bool stopped = false;  // Stop ended it
    // The batch ran to its end and gave its end message as the last message it gave.
    bool allDoneTold = false;
};

class ConversionHost {
public:
    virtual ~ConversionHost() = default;

    // Questions.
    virtual bool RequiredFilesMissing() = 0;  // says so to the user itself
    virtual bool ShutsDownAfterBatch() = 0;  // the batch ends with powering off
    // Reads back the output of a run that is "Done" unless the output proves not whole: its source,
    // the output, the output's extension, and what the encoder said it read of the source. Runs on
    // the batch's worker thread. A host that does not check returns a check not made, which decides
    // nothing.
    virtual core::OutputCheck CheckOutput(const std::string& source, const std::string& output,
                                          const std::string& extension, const core::SourceRead& read) = 0;

    // The batch as a whole.
    virtual void Tell(const std::string& message) = 0;  // a message the batch gives the user
    virtual void BatchStarted() = 0;  // some job is ticked: converting begins
    virtual void BatchAbandoned(const std::string& why) = 0;  // the batch cannot go on (the output folder)
    // The batch is over.
    virtual void BatchEnded(const BatchEnd& end) = 0;

    // One job; jobId is the Job's id.
    virtual void JobNext(int jobId) = 0;  // the job is the next one looked at
    virtual void JobStarted(int jobId) = 0;  // its first run is about to start
    virtual void JobStatus(int jobId, const std::string& status) = 0;  // "Re-scan", "Done", "Failed", "Aborted"
    virtual void JobProgress(int jobId, double percent) = 0;  // of the source's duration; may pass 100
    virtual void JobFrames(int jobId, const std::string& frames) = 0;
    virtual void JobOutputSize(int jobId, const std::string& kilobytes) = 0;  // empty: no output any more
    virtual void JobDuration(int jobId, const std::string& shown) = 0;  // learnt while running (CD tracks)
    virtual void JobLine(int jobId, const std::string& line) = 0;  // a whole line of the encoder's output
    // A run is about to write this output, which stood as before until now. A host that keeps its
    // list across a crash notes it there before the run starts.
    virtual void JobOutputClaimed(int /*jobId*/, const std::string& /*path*/, const core::FileStamp& /*before*/) {}
    // A run of the job's encoder is over; complete is false for a run that the user stopped.
    virtual void RunEnded(int jobId, bool complete) = 0;
    virtual void RunCleared(int jobId) = 0;  // the pause after a run is over
    // The batch is done with the job: converted, failed or passed over (unticked, its file gone).
    virtual void JobFinished(int jobId) = 0;
};

}  // namespace engine
