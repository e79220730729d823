// One run of the encoder for one job: start it, follow its output, and leave the job's status.

#include <algorithm>
#include <chrono>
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

    int row = 0;
    std::string source, formatKey;
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
    platform::ChildProcess* encoder = nullptr;
    bool started = false;
    core::RunError error = core::RunError::None;  // the error that ended the run
    int durationSeconds = 0;   // 0 until a "Duration: " line; then at least 1
    double decodedSoundSeconds = 0;  // what the encoder says it decoded of the source's sound
    FirstLine firstLine = FirstLine::NothingYet;
    std::string unfinishedLine;  // output after the last CR LF, for the host's lines
};

core::RunVerdict ConversionEngine::RunEncoderJob(const core::EncoderCall& call, int rowIndex)
{
    Run run;
    run.row = rowIndex;
    run.formatKey = state_.OutputExtension;
    OnWindow([&] { run.source = core::TrimBlanks(controls_.rows->Caption(rowIndex)); });
    Note(rowIndex, [&run](JobNotes& notes) {
        // Each run's facts replace the one before; its lines and time add to them.
        JobNotes next;
        next.source = run.source;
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
            OnWindow([this] {
                controls_.watchdogTimer->SetEnabled(true);
                state_.Watchdog = {};
                state_.FramesReported = false;
                state_.CurrentFramesText.Set("");
            });
            FollowOutput(*encoder, run);
            if (!run.unfinishedLine.empty()) ReportLine(std::move(run.unfinishedLine));
        } catch (...) {
            // The host went away mid-run: nothing of ours may outlive it.
            encoder->Kill();
            encoder->Wait();
            throw;
        }
    } else {
        Note(rowIndex, [&](JobNotes& notes) { notes.startFailure = whyNot.empty() ? "not started" : whyNot; });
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
        if (state_.AbortedByUser) {
            EndEncoder(encoder);
            return;
        }
        if (!WaitForOutput(encoder)) throw WindowGone{};
        const std::size_t got = encoder.Read(chunk, ReadLimit);
        if (got == 0) {
            WaitForEnd(encoder);
            return;
        }
        chunk[got] = '\0';
        const std::string text = core::ChunkText(chunk, got);
        if (run.firstLine == Run::FirstLine::NothingYet) run.firstLine = Run::FirstLine::ChunkReceived;
        // Each read is examined on its own, so a line that a read cut in two is examined as two pieces.
        const std::vector<std::string> lines = core::SplitAtCrLf(text);
        ReportWholeLines(run, text);
        Note(run.row, [&](JobNotes& notes) {
            for (const std::string& line : lines) core::AddEncoderLine(notes, line);
        });
        for (const std::string& line : lines)
            if (ExamineLine(line, run)) return;
    }
}

void ConversionEngine::ReportWholeLines(Run& run, const std::string& text)
{
    if (!hooks_.encoderLine) return;
    run.unfinishedLine += text;
    std::vector<std::string> lines = core::SplitAtCrLf(run.unfinishedLine);
    if (!run.unfinishedLine.ends_with("\r\n") && !lines.empty()) {
        run.unfinishedLine = std::move(lines.back());
        lines.pop_back();
    } else {
        run.unfinishedLine.clear();
    }
    for (std::string& line : lines) ReportLine(std::move(line));
}

void ConversionEngine::ReportLine(std::string line)
{
    if (hooks_.encoderLine) Later([this, line = std::move(line)] { hooks_.encoderLine(line); });
}

bool ConversionEngine::ExamineLine(const std::string& line, Run& run)
{
    const int row = run.row;
    if (const auto frames = core::FramesTextOf(line)) {
        Later([this, row, frames = *frames] { controls_.rows->SetSubItem(row, core::FramesColumn, frames); });
        state_.CurrentFramesText.Set(core::TrimBlanks(*frames));
        state_.FramesReported = true;
    }
    if (const auto size = core::OutputSizeTextOf(line)) {
        Later([this, text = "Output File Size : " + *size + " KB"] { controls_.outputSize->SetText(text); });
    }
    if (const auto sound = core::DecodedSoundOf(line)) run.decodedSoundSeconds = *sound;
    if (const auto duration = core::DurationOf(line)) {
        run.durationSeconds = duration->seconds;
        if (run.durationSeconds != 0) {
            std::string caption;
            OnWindow([&] { caption = controls_.rows->Caption(row); });
            if (IsCdaSource(core::TrimBlanks(caption))) {
                const std::string shown = duration->hoursText + ":" + duration->minutesText + ":" + duration->afterMinutes;
                Later([this, row, shown] { controls_.rows->SetSubItem(row, core::DurationColumn, shown); });
            }
        }
        if (run.durationSeconds == 0) run.durationSeconds = 1;
    }
    // Without a duration yet there is nothing to measure the time against.
    if (const auto seconds = core::ReportedTimeOf(line); seconds && run.durationSeconds > 0) {
        const double runSeconds = SecondsSince(run.startedAt);
        Note(row, [&](JobNotes& notes) {
            notes.encoderSeconds = *seconds;
            notes.runSeconds = runSeconds;
        });
        const double percent = core::ProgressPercent(*seconds, run.durationSeconds);
        const int bar = static_cast<int>(std::min(percent, 1000.0));
        const std::string shown = std::to_string(static_cast<int>(std::min(percent, 100.0))) + "%";
        Later([this, row, bar, shown] {
            controls_.progress->SetPosition(bar);
            controls_.rows->SetSubItem(row, core::ProgressColumn, shown);
        });
    }
    if (run.firstLine == Run::FirstLine::ChunkReceived) {
        run.firstLine = Run::FirstLine::Examined;
        if (!core::IsInputOpenedLine(line)) {
            // The input cannot be read in this mode.
            run.error = core::RunError::InputNotOpened;
            NoteError(row, line);
            Note(row, [](JobNotes& notes) { notes.inputNotOpened = true; });
            EndEncoder(*run.encoder);
            return true;
        }
    }
    if (core::HasErrorText(line)) {
        run.error = core::RunError::ErrorLine;
        NoteError(row, line);
    }
    if (core::HasNoSound(line)) Note(row, [](JobNotes& notes) { notes.noSound = true; });
    if (core::HasUnsupportedCodec(line)) {
        run.error = core::RunError::UnsupportedInput;
        NoteError(row, line);
        Note(row, [](JobNotes& notes) { notes.unsupportedInput = true; });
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

bool ConversionEngine::WaitForOutput(platform::ChildProcess& encoder)
{
    // The same as a blocking read, except that the host going away also ends the wait.
    while (!encoder.WaitReadable(ClosingCheckMs)) {
        if (endOwnEncoder_.exchange(false)) encoder.Kill();
        if (closing_) {
            encoder.Kill();
            return false;
        }
    }
    return !closing_;
}

void ConversionEngine::WaitForEnd(platform::ChildProcess& encoder)
{
    // The output has ended; the process normally follows at once. No time limit: Stop and the
    // watchdog end an encoder that lingers, and so does the host going away.
    while (!encoder.HasEnded()) {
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
    if (run.started && status == core::DoneStatus && hooks_.checkOutput) check = hooks_.checkOutput(run.source, output, run.formatKey, run.decodedSoundSeconds);
    const double runSeconds = SecondsSince(run.startedAt);
    const bool stalled = state_.StallKilled, stopped = state_.AbortedByUser;
    const bool folderNotWritable = !outputWritten && !platform::FolderWritable(platform::FolderOf(output));
    Note(run.row, [&](JobNotes& notes) {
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
    if (verdict.rowText) SetProgressText(run.row, verdict.rowText);
    if (run.started) {
        if (!state_.AbortedByUser) Later([this] { controls_.progress->SetPosition(100); });
        PauseMilliseconds(timings_.fullBarPauseMs);
        Later([this] { controls_.progress->SetPosition(0); });
    }
    NoteEnd(run, verdict.rowText ? verdict.rowText : "", output);
    OnWindow([this] { controls_.watchdogTimer->SetEnabled(false); });
    state_.StallKilled = false;
    endOwnEncoder_ = false;   // a request that came after this run's encoder had ended
    return verdict;
}

}  // namespace engine
