// One run of the encoder for one job: start it, follow its output, and leave the job's status.

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "core/encoder_output.h"
#include "core/job_list.h"
#include "engine/conversion_engine.h"
#include "engine/output_state.h"
#include "engine/pause.h"
#include "platform/file_status.h"
#include "platform/platform.h"
#include "platform/process.h"

namespace engine {

namespace {

constexpr std::size_t ReadLimit = 255;
constexpr int ClosingCheckMs = 50;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool IsCdaSource(const std::string& path)
{
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return extension == ".cda";
}

}  // namespace

struct ConversionEngine::Run {
    enum class FirstLine { NothingYet, ChunkReceived, Examined };

    explicit Run(const core::Job& ofJob) : job(ofJob) {}

    const core::Job& job;
    std::string formatKey;     // the output's extension, which the output check goes by
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
    platform::ChildProcess* encoder = nullptr;
    bool started = false;
    core::RunError error = core::RunError::None;  // the error that ended the run
    int durationSeconds = 0;   // 0 until a "Duration: " line; then at least 1
    double decodedSoundSeconds = 0;  // what the encoder says it decoded of the source's sound
    FirstLine firstLine = FirstLine::NothingYet;
    std::string unfinishedLine;  // output after the last CR LF, for the host's lines
    // The watchdog: the latest frame count, and when it is next looked at.
    std::optional<std::string> frames;
    std::chrono::steady_clock::time_point nextWatchdogTick = std::chrono::steady_clock::time_point::max();
};

core::RunVerdict ConversionEngine::RunEncoderJob(const core::EncoderCall& call, const core::Job& job)
{
    Run run(job);
    run.formatKey = state_.OutputExtension;
    Note(job.id, [&run](JobNotes& notes) {
        // Each run's facts replace the one before; its lines and time add to them.
        JobNotes next;
        next.source = run.job.source;
        next.lastErrorLine = std::move(notes.lastErrorLine);
        next.encoderLines = std::move(notes.encoderLines);
        next.totalSeconds = notes.totalSeconds;
        notes = std::move(next);
    });
    state_.AbortedByUser = false;
    state_.StallKilled = false;

    std::string whyNot;
    run.startedAt = std::chrono::steady_clock::now();
    std::unique_ptr<platform::ChildProcess> encoder =
        platform::ChildProcess::Start(call.arguments, state_.AppFolder, &whyNot);
    if (encoder) {
        run.started = true;
        run.encoder = encoder.get();
        try {
            state_.Watchdog = {};
            run.nextWatchdogTick = run.startedAt + std::chrono::milliseconds(timings_.watchdogIntervalMs);
            FollowOutput(*encoder, run);
            if (!run.unfinishedLine.empty()) ReportLine(job.id, std::move(run.unfinishedLine));
        } catch (...) {
            // The host went away mid-run: nothing of ours may outlive it.
            encoder->Kill();
            encoder->Wait();
            throw;
        }
    } else {
        Note(job.id, [&](JobNotes& notes) { notes.startFailure = whyNot.empty() ? "not started" : whyNot; });
    }
    encoder.reset();  // closes our end of the pipe; an encoder ended by name is collected when it has gone
    return EndRun(run);
}

void ConversionEngine::FollowOutput(platform::ChildProcess& encoder, Run& run)
{
    char chunk[ReadLimit + 1];
    for (;;) {
        // The pause paces the reading of a running encoder; once its output has ended, waiting
        // before the read that finds the end only delays the next job.
        if (!encoder.OutputEnded()) PauseMilliseconds(timings_.readPauseMs);
        WatchForStall(run);
        if (state_.AbortedByUser) {
            EndEncoder(encoder);
            return;
        }
        if (!WaitForOutput(run)) throw WindowGone{};
        const std::size_t got = encoder.Read(chunk, ReadLimit);
        if (got == 0) {
            WaitForEnd(run);
            return;
        }
        chunk[got] = '\0';
        const std::string text = core::ChunkText(chunk, got);
        if (run.firstLine == Run::FirstLine::NothingYet) run.firstLine = Run::FirstLine::ChunkReceived;
        // Each read is examined on its own, so a line that a read cut in two is examined as two pieces.
        const std::vector<std::string> lines = core::SplitAtCrLf(text);
        ReportWholeLines(run, text);
        Note(run.job.id, [&](JobNotes& notes) {
            for (const std::string& line : lines) core::AddEncoderLine(notes, line);
        });
        for (const std::string& line : lines)
            if (ExamineLine(line, run)) return;
    }
}

void ConversionEngine::ReportWholeLines(Run& run, const std::string& text)
{
    run.unfinishedLine += text;
    std::vector<std::string> lines = core::SplitAtCrLf(run.unfinishedLine);
    if (!run.unfinishedLine.ends_with("\r\n") && !lines.empty()) {
        run.unfinishedLine = std::move(lines.back());
        lines.pop_back();
    } else {
        run.unfinishedLine.clear();
    }
    for (std::string& line : lines) ReportLine(run.job.id, std::move(line));
}

void ConversionEngine::ReportLine(int jobId, std::string line)
{
    Later([this, jobId, line = std::move(line)] { host_.JobLine(jobId, line); });
}

void ConversionEngine::WatchForStall(Run& run)
{
    const auto now = std::chrono::steady_clock::now();
    if (now < run.nextWatchdogTick) return;
    // A tick that came late (the host kept the worker waiting) counts once, as a timer's would.
    run.nextWatchdogTick += std::chrono::milliseconds(timings_.watchdogIntervalMs);
    if (run.nextWatchdogTick <= now) run.nextWatchdogTick = now + std::chrono::milliseconds(timings_.watchdogIntervalMs);
    state_.Watchdog = core::NextStallWatch(state_.Watchdog, run.frames);
    if (core::EndsStalledEncoder(state_.Watchdog, timings_.stallTickLimit)) {
        state_.StallKilled = true;
        EndEncoder(*run.encoder);
        // One stall ends one run: the ticks stop here.
        run.nextWatchdogTick = std::chrono::steady_clock::time_point::max();
    }
}

bool ConversionEngine::ExamineLine(const std::string& line, Run& run)
{
    const int id = run.job.id;
    if (const auto frames = core::FramesTextOf(line)) {
        Later([this, id, frames = *frames] { host_.JobFrames(id, frames); });
        run.frames = core::TrimBlanks(*frames);
    }
    if (const auto size = core::OutputSizeTextOf(line)) {
        Later([this, id, size = *size] { host_.JobOutputSize(id, size); });
    }
    if (const auto sound = core::DecodedSoundOf(line)) run.decodedSoundSeconds = *sound;
    if (const auto duration = core::DurationOf(line)) {
        run.durationSeconds = duration->seconds;
        if (run.durationSeconds != 0 && IsCdaSource(run.job.source)) {
            const std::string shown = duration->hoursText + ":" + duration->minutesText + ":" + duration->afterMinutes;
            Later([this, id, shown] { host_.JobDuration(id, shown); });
        }
        if (run.durationSeconds == 0) run.durationSeconds = 1;
    }
    // Without a duration yet there is nothing to measure the time against.
    if (const auto seconds = core::ReportedTimeOf(line); seconds && run.durationSeconds > 0) {
        const double runSeconds = SecondsSince(run.startedAt);
        Note(id, [&](JobNotes& notes) {
            notes.encoderSeconds = *seconds;
            notes.runSeconds = runSeconds;
        });
        const double percent = core::ProgressPercent(*seconds, run.durationSeconds);
        Later([this, id, percent] { host_.JobProgress(id, percent); });
    }
    if (run.firstLine == Run::FirstLine::ChunkReceived) {
        run.firstLine = Run::FirstLine::Examined;
        if (!core::IsInputOpenedLine(line)) {
            // The input cannot be read in this mode.
            run.error = core::RunError::InputNotOpened;
            NoteError(id, line);
            Note(id, [](JobNotes& notes) { notes.inputNotOpened = true; });
            EndEncoder(*run.encoder);
            return true;
        }
    }
    if (core::HasErrorText(line)) {
        run.error = core::RunError::ErrorLine;
        NoteError(id, line);
    }
    if (core::HasNoSound(line)) Note(id, [](JobNotes& notes) { notes.noSound = true; });
    if (core::HasUnsupportedCodec(line)) {
        run.error = core::RunError::UnsupportedInput;
        NoteError(id, line);
        Note(id, [](JobNotes& notes) { notes.unsupportedInput = true; });
        EndEncoder(*run.encoder);
        return true;
    }
    if (run.error != core::RunError::None) {
        EndEncoder(*run.encoder);
        return true;
    }
    return false;
}

void ConversionEngine::EndEncoder(platform::ChildProcess& encoder)
{
    if (timings_.endEncodersByName) platform::KillProcessByName(state_.EncoderName);
    // Ours ends even if its name does not match (a program file renamed while it runs).
    encoder.Kill();
}

bool ConversionEngine::WaitForOutput(Run& run)
{
    platform::ChildProcess& encoder = *run.encoder;
    // The same as a blocking read, except that the host going away also ends the wait and the
    // watchdog keeps its time.
    while (!encoder.WaitReadable(ClosingCheckMs)) {
        WatchForStall(run);
        if (endOwnEncoder_.exchange(false)) encoder.Kill();
        if (closing_) {
            encoder.Kill();
            return false;
        }
    }
    return !closing_;
}

void ConversionEngine::WaitForEnd(Run& run)
{
    platform::ChildProcess& encoder = *run.encoder;
    // The output has ended; the process normally follows at once. No time limit: Stop and the
    // watchdog end an encoder that lingers, and so does the host going away.
    while (!encoder.HasEnded()) {
        WatchForStall(run);
        if (endOwnEncoder_.exchange(false)) encoder.Kill();
        if (closing_) {
            encoder.Kill();
            throw WindowGone{};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void ConversionEngine::NoteEnd(const Run& run, const std::string& status, core::OutputState outputState)
{
    const std::string output = state_.OutputFilePath;
    const platform::FileSize size = platform::LookUpFileSize(output);
    const bool outputWritten = outputState == core::OutputState::Written;
    core::OutputCheck check;
    if (run.started && status == core::DoneStatus) check = host_.CheckOutput(run.job.source, output, run.formatKey, run.decodedSoundSeconds);
    const double runSeconds = SecondsSince(run.startedAt);
    const bool stalled = state_.StallKilled, stopped = state_.AbortedByUser;
    const bool folderNotWritable = !outputWritten && !platform::FolderWritable(platform::FolderOf(output));
    Note(run.job.id, [&](JobNotes& notes) {
        notes.outputPath = output;
        notes.outputBytes = size.outcome == platform::LookUp::Found ? size.bytes : 0;
        notes.stalled = stalled;
        notes.stoppedByUser = stopped;
        notes.outputFolderNotWritable = folderNotWritable;
        if (run.started) {
            notes.runSeconds = runSeconds;
            notes.totalSeconds += runSeconds;
        }
        notes.check = check;
        notes.ended = true;
        notes.status = status;
    });
}

core::RunVerdict ConversionEngine::EndRun(Run& run)
{
    const core::OutputState output = OutputStateOf(state_.OutputFilePath);
    const core::RunVerdict verdict = core::VerdictOf(
        {run.started, run.error, state_.RetryPass, output, state_.AbortedByUser, state_.StallKilled});
    const int id = run.job.id;
    if (verdict.rowText) ShowStatus(id, verdict.rowText);
    if (run.started) {
        Later([this, id, complete = !state_.AbortedByUser] { host_.RunEnded(id, complete); });
        PauseMilliseconds(timings_.fullBarPauseMs);
        Later([this, id] { host_.RunCleared(id); });
    }
    NoteEnd(run, verdict.rowText ? verdict.rowText : "", output);
    state_.StallKilled = false;
    endOwnEncoder_ = false;   // a request that came after this run's encoder had ended
    return verdict;
}

}  // namespace engine
