#pragma once
// One run of the encoder for one job: start it, follow its output, watch for a stall, and end with
// the run's verdict. What it sees goes to the host as reports and into the job's notes.

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "core/encoder_command.h"
#include "core/encoder_output.h"
#include "core/job.h"
#include "core/run_decisions.h"
#include "engine/conversion_host.h"
#include "engine/engine_timings.h"
#include "engine/job_notes_book.h"
#include "engine/lane_state.h"
#include "engine/host_thread_hand_off.h"
#include "platform/process.h"

namespace engine {

// What a run shares with the batch that makes it.
struct RunContext {
    LaneState& lane;
    const std::string& programFolder;  // the encoder's working folder
    ConversionHost& host;
    HostThreadHandOff& handOff;
    JobNotesBook& notes;
    const EngineTimings& timings;
    const std::atomic<bool>& closing;  // the host is going away
    std::atomic<bool>& endOwnEncoder;  // Stop: the run ends its encoder, and no other
    // Whether the output is still the empty file that claiming its name made: no output yet.
    std::function<bool()> outputUntouched = [] { return false; };
};

class EncoderRun {
public:
    EncoderRun(RunContext context, const core::Job& job);

    // Runs the call to its end. The job's status goes to the host as the verdict's text; the caller
    // acts on the rest. Throws HostGone when the host went away meanwhile, with the encoder ended.
    core::RunVerdict Run(const core::EncoderCall& call);

private:
    enum class FirstLine { NothingYet, ChunkReceived, Examined };

    void FollowOutput();
    void FinishCutErrorLine();
    bool ExamineLine(const std::string& line);  // true when the line ends the run
    void ReportWholeLines(const std::string& text);
    void ReportLine(std::string line);
    void WatchForStall();
    void EndEncoder();
    bool WaitForOutput();  // false when the host went away
    void WaitForEnd();
    void NoteError(const std::string& line);
    void Note(const std::function<void(core::JobNotes&)>& change);
    void Update(JobUpdate update);
    void Update(const std::function<void(JobUpdate&)>& change);  // an update of this run's job
    core::RunVerdict End();
    core::RunFacts FactsOfTheEnd(core::OutputState output) const;
    void NoteEnd(const std::string& status, const core::RunFacts& facts, const core::OutputCheck& check);

    RunContext c_;
    const core::Job& job_;
    std::string outputPath_;  // the call's output
    std::chrono::steady_clock::time_point startedAt_ = std::chrono::steady_clock::now();
    platform::ChildProcess* encoder_ = nullptr;
    bool started_ = false;
    platform::ChildEnd encoderEnd_;  // how the encoder ended, when its end was waited for
    bool endedByUs_ = false;  // this run ended the encoder itself (an error line, the watchdog, Stop)
    int interruptingSignal_ = 0;  // the signal from outside that the encoder said ended it
    core::RunError error_ = core::RunError::None;  // the error that ended the run
    int durationSeconds_ = 0;  // 0 until a "Duration: " line; then at least 1
    core::SourceRead read_;  // what the encoder says it read of the source
    FirstLine firstLine_ = FirstLine::NothingYet;
    core::LineJoiner wholeLines_;  // the output cut into whole lines, for the host
    // The watchdog: the latest frame count, and when it next looks at it.
    std::optional<std::string> frames_;
    std::chrono::steady_clock::time_point nextWatchdogTick_ = std::chrono::steady_clock::time_point::max();
};

}  // namespace engine
