#pragma once
// The conversion engine: the batch driver, the encoder runner, the Stop handler and the stall
// watchdog. The batch runs on its own worker thread; every control it touches is reached through the
// window hand-off, so a window, a test or a program without a window can host it alike.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "core/controls.h"
#include "core/conversion_controls.h"
#include "core/encoder_command.h"
#include "core/job_outcome.h"
#include "core/output_check.h"
#include "core/run_decisions.h"
#include "core/run_state.h"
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
    int watchdogIntervalMs = 2000;       // the host's watchdog timer interval
    int stallTickLimit = 8;              // unchanged frame counts in a row that end the encoder
    // Stop and the watchdog end every process of the encoder's name, as the window always has; a
    // host that runs several encoders side by side ends only the one this engine started.
    bool endEncodersByName = true;
};

// The controls a batch reads and writes. Used only on the window's thread.
struct ConversionControls {
    core::JobRows* rows = nullptr;
    core::ProgressBar* progress = nullptr;            // the running job's progress
    core::TextField* outputSize = nullptr;            // the running job's output size, in words
    core::Enableable* watchdogTimer = nullptr;        // ticks the stall watchdog while an encoder runs
    // Commands a running batch switches off: converting, adding files, opening the job list's menu.
    core::Enableable* convertCommand = nullptr;
    core::Enableable* addFilesCommand = nullptr;
    core::Enableable* autoOpenCommand = nullptr;
    core::Check* shutDownAfterBatch = nullptr;        // power off once the batch is over
    core::Prompt* prompt = nullptr;
};

// What a batch asks of its host beyond single controls. Each runs on the window's thread.
struct ConversionHooks {
    std::function<bool()> checkRequiredFiles;        // true when a file is missing; says so itself
    std::function<void()> lockControls;
    std::function<void()> unlockControls;
    std::function<void()> startShutdownCountdown;    // the batch ended with the shutdown option on
    std::function<void()> batchEnded;                // a batch that started at least one job is over; may be empty
    // Reads a job's output back after it ended "Done": (source, output, the "Output" column's key,
    // the seconds of sound the encoder decoded from the source, 0 when it did not say). Runs on the
    // worker thread; without it outputs go unchecked.
    std::function<core::OutputCheck(const std::string&, const std::string&, const std::string&, double)> checkOutput;
    // Each line of the encoder's output, whole even when reads cut it, on the window's thread; may be empty.
    std::function<void(const std::string&)> encoderLine;
};

// How a batch makes a job's first attempt: the output's extension from the row's "Output" text,
// and the input mode from the source (RealMedia through the tolerant mode first).
struct FirstAttempt {
    std::string outputExtension;
    core::InputMode inputMode = core::InputMode::Direct;
};
FirstAttempt FirstAttemptOf(const std::string& outputText, const std::string& source);

// What the engine noted about a job: kept per row of the last batch.
using JobNotes = core::JobNotes;

class ConversionEngine {
public:
    ConversionEngine(core::RunState& state, ConversionControls controls, ConversionHooks hooks,
                     core::EncoderCommandBuilder& builder, WindowHandOff& handOff, EngineTimings timings = {});
    ~ConversionEngine();  // Shutdown()

    // Window thread.
    void ConvertNowButtonClick();          // starts the worker unless one runs
    void StopConvertButtonClick();
    void ConversionCountTimerTimer();
    // The host is going away: ends the encoder this engine started, releases the worker and waits
    // for it to end. Afterwards the engine touches no control again.
    void Shutdown();

    // Worker thread (or any thread that may wait; the controls are still reached through the hand-off).
    void RunBatch();
    // One run of the encoder; its row shows the verdict's text, and the caller acts on the rest.
    core::RunVerdict RunEncoderJob(const core::EncoderCall& call, int rowIndex);

    // Any thread.
    bool WorkerRunning() const { return worker_.Running(); }
    void WaitForWorker() { worker_.Join(); }
    JobNotes NotesOf(int rowIndex) const;
    // Every job of the last batch that was started, by row.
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
    void RunRows();
    bool ConvertRow(int rowIndex);  // false when the batch is to leave early
    void EndSteps();
    // The call of one attempt; nameProblem says why the job's output cannot be written, when it cannot.
    core::EncoderCall Build(core::InputMode mode, const std::string& sourcePath, int rowIndex, std::string& nameProblem);
    // One run of the encoder; what a stopped run, or one cut off by the host going away, wrote goes.
    core::RunVerdict RunAttempt(const core::EncoderCall& call, int rowIndex, const platform::FileStamp& before);
    void RemoveWhatTheRunWrote(int rowIndex, const platform::FileStamp& before);
    // The job fails on its output's name before any run: the reason is noted and the row says "Failed".
    void FailWithoutRun(int rowIndex, const std::string& source, const std::string& problem);

    // Run steps.
    void FollowOutput(platform::ChildProcess& encoder, Run& run);
    bool ExamineLine(const std::string& line, Run& run);
    void ReportWholeLines(Run& run, const std::string& text);
    void ReportLine(std::string line);
    core::RunVerdict EndRun(Run& run);
    void NoteEnd(const Run& run, const std::string& status, core::OutputState output);
    void EndEncoder(platform::ChildProcess& encoder);
    void EndRunningEncoder();    // window thread: Stop and the watchdog
    bool WaitForOutput(platform::ChildProcess& encoder);
    void WaitForEnd(platform::ChildProcess& encoder);
    void NoteError(int rowIndex, const std::string& line);
    void Note(int rowIndex, const std::function<void(JobNotes&)>& change);
    void SetProgressText(int rowIndex, std::string text);

    core::RunState& state_;
    ConversionControls controls_;
    ConversionHooks hooks_;
    core::EncoderCommandBuilder& builder_;
    WindowHandOff& handOff_;
    const EngineTimings timings_;
    WorkerThread worker_;  // BMDThreadConvertNow
    std::atomic<bool> closing_{false};
    // Set on the window's thread when the encoder of this engine alone is to end; the worker, which
    // owns the child process, ends it.
    std::atomic<bool> endOwnEncoder_{false};

    mutable std::mutex notesMutex_;
    std::map<int, JobNotes> notes_;
};

}  // namespace engine
