#pragma once
// Runs the jobs of a batch through the conversion engine, several at a time on the engine's lanes,
// as "Jobs at a time" does in the window. The calling thread plays the window's part: the engine's
// reports come to it alone. Each file is analysed on the lane that converts it, just before its
// job is handed over, so the files of a batch are analysed side by side as they are converted.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/command_builder.h"
#include "core/job_table.h"
#include "core/output_check.h"

#include "cli/choice_panel.h"
#include "cli/job_result.h"
#include "core/output_naming.h"
#include "engine/conversion_engine.h"
#include "engine/output_claims.h"

namespace cli {

// One input as the adding of files left it: the job's record, as the window's job list keeps one
// (its id the input's place in the batch).
struct JobInput {
    core::JobRecord record;
    bool analysed = false;  // false when the adding of files gave it no row
};

// The job an input is converted as, with the panel's settings.
core::Job JobOf(const JobInput& input, const ChoicePanel& panel);

// A job under way, for the live display.
struct RunningJob {
    std::string source;
    int percent = 0;
    double elapsedSeconds = 0;
    double durationSeconds = 0;  // 0 when the source's duration is unknown
    int number = 0;  // the job's place in the batch, from 1
    int total = 0;  // the jobs of the batch
    std::optional<long long> frames = std::nullopt;  // written so far, once the encoder has said
};

struct BatchEvents {
    std::function<void(const JobResult&)> finished;
    // Called about four times a second while jobs run, on the calling thread.
    std::function<void(const std::vector<RunningJob>&)> progress;
    // Each whole line the encoder of a job writes, on the calling thread; may be empty.
    std::function<void(const RunningJob& job, const std::string& line)> encoderLine;
};

struct BatchSettings {
    std::string appFolder;  // with its trailing separator
    std::string encoderName = "vtrans";
    int jobs = 1;
    bool overwrite = false;
    bool skipExisting = false;  // a job whose output name exists is not run
    bool dryRun = false;  // jobs are analysed and their calls built, never run
    engine::EngineTimings timings = ConsoleTimings();

    // The window's waits are its pacing; here the encoder's output is read as it comes, and
    // every engine ends only the encoder it started.
    static engine::EngineTimings ConsoleTimings();
};

class BatchRunner {
public:
    // stopRequested is polled: once it turns true, running encoders are stopped, what they wrote is
    // removed and no further job starts.
    BatchRunner(const ChoicePanel& panel, BatchSettings settings, BatchEvents events,
                std::function<bool()> stopRequested);
    ~BatchRunner();

    // Adds one file as the window's adding of files does; called on the lane that converts it.
    using Analyser = std::function<JobInput(const std::string& source)>;

    // Analyses and converts every file; returns the results in the order of the sources.
    // throughFolders, when given, has for each source the folder it came through (or empty).
    std::vector<JobResult> Run(const std::vector<std::string>& sources, const Analyser& analyse,
                               const std::vector<std::string>& throughFolders = {});

    bool Stopped() const { return stopping_; }

private:
    class HandOff;
    class Host;
    // A job handed to the engine and not yet over.
    struct Running {
        core::Job job;
        std::string status;  // the job's latest status, as the engine gave it
        double percent = 0;
        std::string durationText;  // the source's duration, "hh:mm:ss"
        std::optional<long long> frames;
        std::string output;  // the output its last run wrote to
        std::uint64_t startedMs = 0;
        bool stopped = false;  // a stop reached this job
    };

    // Lane threads: the input at that place as a job, analysed there; none when it is not to run.
    std::optional<core::Job> JobAt(std::size_t index);
    // Window thread.
    std::optional<core::Job> LoadJob(std::size_t index, JobInput input);
    // With skipExisting: a file under the job's output name, to be judged before the job is skipped.
    struct ExistingOutput {
        std::string path;
        std::string extension;
        core::OutputCheck check;  // lane thread: that file read back against the source
    };
    std::optional<ExistingOutput> ExistingOutputOf(std::size_t index) const;
    bool SkipWhenWhole(std::size_t index, const ExistingOutput& existing);  // true when the job is not to run
    void PlanJob(const core::Job& job);  // the dry run's stand-in for running a job
    // The job is over; outcome is how it ended, when the engine said so (a stopped job's it did not).
    void FinishJob(int id, const std::optional<core::JobNotes>& outcome);
    void FinishUnfinished();
    void EchoEncoderLine(int id, const std::string& line);
    RunningJob JobShown(std::size_t index) const;
    // The output's own name, before any counter.
    std::string PlainOutputNameOf(const std::string& source, const core::KeptFolder& kept,
                                  const std::string& extension) const;
    bool ClaimedThisBatch(const std::string& path) const;
    void StopAll();
    std::vector<RunningJob> RunningJobs(std::uint64_t nowMs) const;
    JobResult NotStarted(const std::string& source) const;

    const ChoicePanel& panel_;
    const BatchSettings settings_;
    BatchEvents events_;
    std::function<bool()> stopRequested_;
    std::unique_ptr<HandOff> handOff_;
    std::unique_ptr<Host> host_;
    core::RunState state_;
    core::CommandBuilder builder_;
    core::CommandBuilder dryBuilder_;  // a dry run's: it makes no folder and claims no name on disk
    std::unique_ptr<engine::ConversionEngine> engine_;

    // Window thread only.
    const Analyser* analyse_ = nullptr;
    std::vector<JobInput> inputs_;
    std::vector<JobResult> results_;
    std::map<int, Running> running_;  // by job id, the input's place
    std::map<std::size_t, std::string> notWholeOutputs_;  // by input: the output name found not whole
    std::string abandonedBecause_;  // the message of a batch that could not go on
    engine::OutputClaims dryClaims_;  // every output name a dry run has given out
    std::atomic<bool> stopping_{false};
};

}  // namespace cli
