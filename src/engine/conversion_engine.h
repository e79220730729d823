#pragma once
// The conversion engine: the batch driver, Stop and the host's way in. The batch runs on its own
// worker thread over jobs as plain values, each job through one or two encoder runs
// (engine/encoder_run.h), and reports to its host through the hand-off, so a window, a test or a
// program without a window can host it alike.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/controls.h"
#include "core/encoder_command.h"
#include "core/job.h"
#include "core/job_outcome.h"
#include "core/run_decisions.h"
#include "core/run_state.h"
#include "engine/conversion_host.h"
#include "engine/engine_timings.h"
#include "engine/job_notes_book.h"
#include "engine/lane_state.h"
#include "engine/output_claims.h"
#include "engine/host_thread_hand_off.h"
#include "engine/worker_thread.h"
#include "platform/file_status.h"

namespace engine {

// Where a batch's jobs come from, in list order. The window lists its rows as jobs when the batch
// starts; the console program makes each job as a lane is free for it, on that lane's thread.
class JobFeed {
public:
    virtual ~JobFeed() = default;
    virtual std::size_t Count() const = 0;  // every job listed, ticked or not
    virtual bool AnyTicked() const = 0;
    // The job at that place of the list, on the thread of the lane that will run it, carrying
    // everything its run needs; nullopt when the host keeps that entry out of the batch itself.
    virtual std::optional<core::Job> JobAt(std::size_t index) = 0;
};

class ConversionEngine {
public:
    // The builder is asked on the batch's threads; every job's output name is claimed on disk
    // (engine::OutputClaims) as its call is built.
    ConversionEngine(core::RunState& state, ConversionHost& host, const core::EncoderCommandBuilder& builder,
                     HostThreadHandOff& handOff, EngineTimings timings = {});
    ~ConversionEngine();  // Shutdown()

    // Host thread.
    // How many jobs the next batches run at once, in list order. At 1 (the default) the jobs run one
    // after another over the host's run state; above, each running job has a lane of its own, with
    // its own run state, reads its encoder's output as it comes, and Stop and the watchdog end only
    // the encoders this engine started.
    void RunSideBySide(int jobsAtATime);
    int JobsAtATime() const { return jobsAtATime_; }
    // The processors the next batches share among their running encoders (each gets its share as a
    // thread budget); the program's usable processors unless a host or a test says otherwise.
    void ShareProcessors(int processors);
    // Starts the batch's worker over every job listed, ticked or not, unless a worker runs.
    void Start(std::vector<core::Job> jobs);
    // The same over a feed, which must outlive the worker.
    void Start(JobFeed& feed);
    // The user unticked or ticked a job meanwhile: a job left out before the batch reaches it is
    // passed over, one taken in before the batch reaches it is converted. Once the batch has passed
    // a job these change nothing.
    void LeaveOut(int jobId) { SetTicked(jobId, false); }
    void TakeIn(int jobId) { SetTicked(jobId, true); }
    bool Running() const { return running_; }
    // Stop has ended the batch under way, which has not yet taken its end steps.
    bool StopPending() const { return stopRequested_; }
    // Ends the running encoder and the batch: what the stopped run wrote goes, and no job starts
    // after it. The host asks the user first when it asks at all.
    void Stop();
    // The host is going away: ends the encoder this engine started, releases the worker and waits
    // for it to end. Afterwards the engine reports nothing again.
    void Shutdown();

    // Worker thread (or any thread that may wait; the host is still reached through the hand-off).
    void RunBatch(JobFeed& feed);

    // Any thread.
    bool WorkerRunning() const { return worker_.Running(); }
    void WaitForWorker() { worker_.Join(); }
    core::JobNotes NotesOf(int jobId) const { return notes_.Of(jobId); }
    // Every job of the last batch that was started, by the job's id.
    std::map<int, core::JobNotes> NotesOfBatch() const { return notes_.All(); }
    const EngineTimings& Timings() const { return timings_; }
    // The lane of one job at a time as it stands: its last job's retry and watchdog.
    const LaneState& SingleLane() const { return singleLane_; }
    // A job of the last batch has claimed that output name.
    bool ClaimedThisBatch(const std::string& path) const { return claims_.ClaimedThisBatch(path); }

private:
    struct OwnLane;
    // Where one job at a time runs: the run state its runs share, its own Stop and the claim on its
    // running job's output name.
    struct Lane {
        LaneState& state;
        std::atomic<bool>& endOwnEncoder;
        const EngineTimings& timings;
        // Side by side the claim's empty file counts as the job's output, and nothing a job that did
        // not end "Done" wrote stays once the job is over. One at a time, the runs' verdicts go by
        // what the encoder wrote, and decide alone what stays.
        bool sideBySide = false;
        OutputClaims::Holder claim;
        int threadBudget = 1;  // the threads each encoder the lane starts may use
    };

    // Runs work on the host's thread and waits; an exception it raises comes back here.
    void OnHost(const std::function<void()>& work);
    void Update(JobUpdate update);
    void UpdateStatus(int jobId, const std::string& status);
    // The batch is done with the job: its update carries the job's outcome.
    void Finished(int jobId);
    void ShowMessage(const std::string& text);
    void SetTicked(int jobId, bool ticked);
    bool TickedNow(int jobId) const;

    void RunJobs(JobFeed& feed);
    // The feed's job at that place, its tick from now on as the user leaves it.
    std::optional<core::Job> TakeJob(JobFeed& feed, std::size_t index);
    // The jobs over lanes of their own, in list order; false when the batch is to leave early.
    bool RunJobsSideBySide(JobFeed& feed);
    void MakeLanes(int count);
    // One job in the lane, its claim given up after it; false when the batch is to leave early.
    bool RunJob(Lane& lane, const core::Job& job);
    bool ConvertJob(Lane& lane, const core::Job& job);  // false when the batch is to leave early
    void EndSteps();
    // The call of one attempt, its output name claimed for the lane; nameProblem says why the job's
    // output cannot be written, when it cannot.
    core::EncoderCall Build(Lane& lane, core::InputMode mode, const core::Job& job, std::string& nameProblem);
    // One run of the encoder; what a stopped run, or one cut off by the host going away, wrote goes.
    core::RunVerdict RunAttempt(Lane& lane, const core::EncoderCall& call, const core::Job& job,
                                const platform::FileStamp& before);
    static platform::FileStamp StampBeforeRun(const Lane& lane, const core::EncoderCall& call);
    void ClaimOutput(int jobId, const std::string& outputPath, const platform::FileStamp& before);
    void RemoveWhatTheRunWrote(Lane& lane, int jobId, const std::string& outputPath, const platform::FileStamp& before);
    // The job fails before any run (on its source, on its output's name): why notes the reason,
    // and the job says "Failed".
    void FailWithoutRun(const core::Job& job, const std::function<void(core::JobNotes&)>& why);
    // A ticked job whose source is gone is passed over: no status, and the notes say why.
    void PassOver(const core::Job& job, const core::SourceLook& source);
    // After a failed run: a source that has gone or changed meanwhile is the job's reason, not the
    // encoder's words about it, and the job has failed. True when the source is no longer readable.
    bool NoteSourceAfterFailedRun(const core::Job& job);

    core::RunState& state_;
    ConversionHost& host_;
    const core::EncoderCommandBuilder& builder_;
    HostThreadHandOff& handOff_;
    const EngineTimings timings_;
    WorkerThread worker_;
    std::atomic<bool> closing_{false};
    // A batch runs: from its first job to its end steps, while its host has not yet taken its end.
    std::atomic<bool> running_{false};
    std::atomic<bool> stopRequested_{false};  // Stop: no job starts any more, no retry
    std::atomic<bool> anyJobStarted_{false};  // of the batch under way
    LaneState singleLane_;
    // Set on the host's thread when Stop ends the running encoder; the worker, which owns the child
    // process, ends it by its id.
    std::atomic<bool> endOwnEncoder_{false};
    JobNotesBook notes_;
    bool ranToEnd_ = false;  // worker only
    std::atomic<int> jobsFinished_{0}, jobsDone_{0};  // of the batch under way
    OutputClaims claims_;  // every output name a job of the batch has claimed
    std::unique_ptr<JobFeed> listedJobs_;  // the jobs Start was given as a list
    mutable std::mutex ticksMutex_;  // the host ticks, the batch reads
    std::map<int, bool> ticked_;  // by job id, as the user last left it

    // Side by side.
    int jobsAtATime_ = 1;
    int processors_;  // shared among the lanes of each batch
    EngineTimings laneTimings_;
    mutable std::mutex lanesMutex_;  // Stop reaches the lanes from the host's thread
    std::vector<std::unique_ptr<OwnLane>> lanes_;
};

// Stop as the user asks for it: asks whether to stop every conversion, and stops on OK. Asks
// nothing outside a run. True when the batch was stopped.
bool AskAndStop(ConversionEngine& engine, core::Prompt& prompt);

}  // namespace engine
