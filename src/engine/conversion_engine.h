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
#include "engine/output_claims.h"
#include "engine/host_thread_hand_off.h"
#include "engine/worker_thread.h"
#include "platform/file_status.h"

namespace engine {

// A builder of encoder calls for one lane of jobs run side by side: it builds over the lane's own
// run state and gets each output name through claimName, which claims the name on disk.
using LaneBuilderMaker = std::function<std::unique_ptr<core::EncoderCommandBuilder>(
    core::RunState& laneState, std::function<platform::NameRefusal(const std::string& path)> claimName)>;

class ConversionEngine {
public:
    ConversionEngine(core::RunState& state, ConversionHost& host, core::EncoderCommandBuilder& builder,
                     HostThreadHandOff& handOff, EngineTimings timings = {});
    ~ConversionEngine();  // Shutdown()

    // Host thread.
    // How many jobs the next batches run at once, in list order. At 1 (the default) the jobs run one
    // after another over the host's run state and builder; above, each running job has a lane of
    // its own, with its own run state and a builder from makeBuilder, claims its output names,
    // reads its encoder's output as it comes, and Stop and the watchdog end only the encoders this
    // engine started.
    void RunSideBySide(int jobsAtATime, LaneBuilderMaker makeBuilder);
    int JobsAtATime() const { return jobsAtATime_; }
    void Start();  // starts the batch's worker unless one runs
    bool Running() const { return state_.ConversionRunning; }
    // Ends the running encoder and the batch: what the stopped run wrote goes, and no job starts
    // after it. The host asks the user first when it asks at all.
    void Stop();
    // The host is going away: ends the encoder this engine started, releases the worker and waits
    // for it to end. Afterwards the engine reports nothing again.
    void Shutdown();

    // Worker thread (or any thread that may wait; the host is still reached through the hand-off).
    void RunBatch();

    // Any thread.
    bool WorkerRunning() const { return worker_.Running(); }
    void WaitForWorker() { worker_.Join(); }
    core::JobNotes NotesOf(int jobId) const { return notes_.Of(jobId); }
    // Every job of the last batch that was started, by the job's id.
    std::map<int, core::JobNotes> NotesOfBatch() const { return notes_.All(); }
    const EngineTimings& Timings() const { return timings_; }

private:
    struct OwnLane;
    // Where one job at a time runs: the run state its runs share, the builder of its calls, and its
    // own Stop. The single lane is the host's state and builder.
    struct Lane {
        core::RunState& state;
        core::EncoderCommandBuilder& builder;
        std::atomic<bool>& endOwnEncoder;
        const EngineTimings& timings;
        OwnLane* own = nullptr;  // side by side: the lane's own parts
    };

    // Runs work on the host's thread and waits; an exception it raises comes back here.
    void OnHost(const std::function<void()>& work);
    void Report(std::function<void(ConversionHost&)> report);
    void ShowMessage(const std::string& text);

    void RunJobs();
    // The jobs over lanes of their own, in list order; false when the batch is to leave early.
    bool RunJobsSideBySide(const std::vector<core::Job>& jobs);
    void MakeLanes(int count);
    Lane MainLane();
    bool ConvertJob(Lane& lane, const core::Job& job);  // false when the batch is to leave early
    void EndSteps();
    // The call of one attempt; nameProblem says why the job's output cannot be written, when it cannot.
    core::EncoderCall Build(Lane& lane, core::InputMode mode, const core::Job& job, std::string& nameProblem);
    // One run of the encoder; what a stopped run, or one cut off by the host going away, wrote goes.
    core::RunVerdict RunAttempt(Lane& lane, const core::EncoderCall& call, const core::Job& job,
                                const platform::FileStamp& before);
    void ClaimOutput(Lane& lane, int jobId, const platform::FileStamp& before);
    void RemoveWhatTheRunWrote(Lane& lane, int jobId, const platform::FileStamp& before);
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
    core::EncoderCommandBuilder& builder_;
    HostThreadHandOff& handOff_;
    const EngineTimings timings_;
    WorkerThread worker_;
    std::atomic<bool> closing_{false};
    // Set on the host's thread when Stop ends the running encoder; the worker, which owns the child
    // process, ends it by its id.
    std::atomic<bool> endOwnEncoder_{false};
    JobNotesBook notes_;
    bool allDoneTold_ = false;  // worker only

    // Side by side.
    int jobsAtATime_ = 1;
    LaneBuilderMaker makeLaneBuilder_;
    EngineTimings laneTimings_;
    OutputClaims claims_;  // the host's thread only, where calls are built
    mutable std::mutex lanesMutex_;  // Stop reaches the lanes from the host's thread
    std::vector<std::unique_ptr<OwnLane>> lanes_;
};

// Stop as the user asks for it: asks whether to stop every conversion, and stops on OK. Asks
// nothing outside a run. True when the batch was stopped.
bool AskAndStop(ConversionEngine& engine, core::Prompt& prompt);

}  // namespace engine
