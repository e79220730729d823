#pragma once
// The conversion engine: the batch driver, the encoder runner, Stop and the stall watchdog. The
// batch runs on its own worker thread over jobs as plain values, and reports to its host through the
// hand-off, so a window, a test or a program without a window can host it alike.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "core/job.h"
#include "core/controls.h"
#include "core/encoder_command.h"
#include "core/job_outcome.h"
#include "core/output_check.h"
#include "core/run_decisions.h"
#include "core/run_state.h"
#include "engine/conversion_host.h"
#include "engine/window_hand_off.h"
#include "engine/worker_thread.h"
#include "platform/file_status.h"

namespace platform {
class ChildProcess;
}

namespace engine {

// The pacing of a run and how encoders are ended. The window uses these values; tests shorten them.
struct EngineTimings {
    std::uint32_t readPauseMs = 360;     // before every read of the encoder's output
    std::uint32_t fullBarPauseMs = 260;  // the full bar stays this long at the end of a run
    int watchdogIntervalMs = 2000;       // the watchdog looks at the frame count this often
    int stallTickLimit = 8;              // unchanged frame counts in a row that end the encoder
    // Stop and the watchdog end every process of the encoder's name, as the window always has; a
    // host that runs several encoders side by side ends only the one this engine started.
    bool endEncodersByName = true;
};

// How a batch makes a job's first attempt: the output's extension from the job's format key,
// and the input mode from the source (RealMedia through the tolerant mode first).
struct FirstAttempt {
    std::string outputExtension;
    core::InputMode inputMode = core::InputMode::Direct;
};
FirstAttempt FirstAttemptOf(const std::string& formatKey, const std::string& source);

// What the engine noted about a job: kept per job of the last batch.
using JobNotes = core::JobNotes;

class ConversionEngine {
public:
    ConversionEngine(core::RunState& state, ConversionHost& host, core::EncoderCommandBuilder& builder,
                     WindowHandOff& handOff, EngineTimings timings = {});
    ~ConversionEngine();  // Shutdown()

    // Host thread.
    void Start();   // starts the batch's worker unless one runs
    bool Running() const { return state_.ConversionRunning; }
    // Ends the running encoder and the batch: what the stopped run wrote goes, and no job starts
    // after it. The host asks the user first when it asks at all.
    void Stop();
    // The host is going away: ends the encoder this engine started, releases the worker and waits
    // for it to end. Afterwards the engine touches no control again.
    void Shutdown();

    // Worker thread (or any thread that may wait; the controls are still reached through the hand-off).
    void RunBatch();
    // One run of the encoder; the job shows the verdict's text, and the caller acts on the rest.
    core::RunVerdict RunEncoderJob(const core::EncoderCall& call, const core::Job& job);

    // Any thread.
    bool WorkerRunning() const { return worker_.Running(); }
    void WaitForWorker() { worker_.Join(); }
    JobNotes NotesOf(int jobId) const;
    // Every job of the last batch that was started, by the job's id.
    std::map<int, JobNotes> NotesOfBatch() const;
    const EngineTimings& Timings() const { return timings_; }

private:
    struct Run;
    class WindowGone {};

    // Runs work on the window's thread and waits; an exception it raises comes back here.
    void OnWindow(const std::function<void()>& work);
    void Later(std::function<void()> work) { handOff_.Post(std::move(work)); }
    void ShowMessage(const std::string& text);

    // Batch steps.
    void RunJobs();
    bool ConvertJob(const core::Job& job);  // false when the batch is to leave early
    void EndSteps();
    // The call of one attempt; nameProblem says why the job's output cannot be written, when it cannot.
    core::EncoderCall Build(core::InputMode mode, const core::Job& job, std::string& nameProblem);
    // One run of the encoder; what a stopped run, or one cut off by the host going away, wrote goes.
    core::RunVerdict RunAttempt(const core::EncoderCall& call, const core::Job& job, const platform::FileStamp& before);
    void RemoveWhatTheRunWrote(int jobId, const platform::FileStamp& before);
    // The job fails on its output's name before any run: the reason is noted and the job says "Failed".
    void FailWithoutRun(const core::Job& job, const std::string& problem);

    // Run steps.
    void FollowOutput(platform::ChildProcess& encoder, Run& run);
    bool ExamineLine(const std::string& line, Run& run);
    void ReportWholeLines(Run& run, const std::string& text);
    void ReportLine(int jobId, std::string line);
    // The stall watchdog's tick, when one is due: ends an encoder whose frame count stands still.
    void WatchForStall(Run& run);
    core::RunVerdict EndRun(Run& run);
    void NoteEnd(const Run& run, const std::string& status, core::OutputState output);
    void EndEncoder(platform::ChildProcess& encoder);
    bool WaitForOutput(Run& run);
    void WaitForEnd(Run& run);
    void NoteError(int jobId, const std::string& line);
    void Note(int jobId, const std::function<void(JobNotes&)>& change);
    void ShowStatus(int jobId, std::string status);

    core::RunState& state_;
    ConversionHost& host_;
    core::EncoderCommandBuilder& builder_;
    WindowHandOff& handOff_;
    const EngineTimings timings_;
    WorkerThread worker_;  // BMDThreadConvertNow
    std::atomic<bool> closing_{false};
    // Set on the host's thread when the encoder of this engine alone is to end; the worker, which
    // owns the child process, ends it.
    std::atomic<bool> endOwnEncoder_{false};

    mutable std::mutex notesMutex_;
    std::map<int, JobNotes> notes_;
};

// Stop as the user asks for it: asks whether to stop every conversion, and stops on OK. Asks
// nothing outside a run. True when the batch was stopped.
bool AskAndStop(ConversionEngine& engine, core::Prompt& prompt);

}  // namespace engine
