#include "engine/encoder_run.h"

#include <utility>

#include "core/encoder_output.h"
#include "core/job_list.h"
#include "core/text_rules.h"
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

// The error an error line stands for: an output the system refused is one that the other input
// mode cannot mend.
core::RunError ErrorOfLine(const std::string& line)
{
    const auto fault = core::FileFaultOf(line);
    return fault && fault->side == core::FileSide::Output ? core::RunError::OutputNotWritten
                                                          : core::RunError::ErrorLine;
}

}  // namespace

EncoderRun::EncoderRun(RunContext context, const core::Job& job) : c_(std::move(context)), job_(job) {}

core::RunVerdict EncoderRun::Run(const core::EncoderCall& call)
{
    outputPath_ = call.outputPath;
    Note([this](core::JobNotes& notes) {
        // Each run's facts replace the one before; its lines and time add to them.
        core::JobNotes next;
        next.source = job_.source;
        next.lastErrorLine = std::move(notes.lastErrorLine);
        next.encoderLines = std::move(notes.encoderLines);
        next.totalSeconds = notes.totalSeconds;
        notes = std::move(next);
    });
    c_.lane.abortedByUser = false;
    c_.lane.stallKilled = false;

    std::string whyNot;
    startedAt_ = std::chrono::steady_clock::now();
    std::unique_ptr<platform::ChildProcess> encoder =
        platform::ChildProcess::Start(call.arguments, c_.programFolder, &whyNot);
    if (encoder) {
        started_ = true;
        encoder_ = encoder.get();
        try {
            c_.lane.watchdog = {};
            nextWatchdogTick_ = startedAt_ + std::chrono::milliseconds(c_.timings.watchdogIntervalMs);
            FollowOutput();
            if (!wholeLines_.Unfinished().empty()) ReportLine(wholeLines_.TakeUnfinished());
            encoderEnd_ = encoder->End();
        } catch (...) {
            // The host went away mid-run: nothing of ours may outlive it.
            encoder->Kill();
            encoder->Wait();
            throw;
        }
    } else {
        Note([&](core::JobNotes& notes) { notes.startFailure = whyNot.empty() ? "not started" : whyNot; });
    }
    encoder.reset();  // closes our end of the pipe; the encoder's exit is collected when it comes
    encoder_ = nullptr;
    return End();
}

void EncoderRun::FollowOutput()
{
    char chunk[ReadLimit + 1];
    for (;;) {
        // The pause paces the reading of a running encoder; once its output has ended, waiting
        // before the read that finds the end only delays the next job.
        if (!encoder_->OutputEnded()) PauseMilliseconds(c_.timings.readPauseMs);
        WatchForStall();
        if (c_.lane.abortedByUser) {
            EndEncoder();
            return;
        }
        if (!WaitForOutput()) throw HostGone{};
        const std::size_t got = encoder_->Read(chunk, ReadLimit);
        if (got == 0) {
            WaitForEnd();
            return;
        }
        chunk[got] = '\0';
        const std::string text = core::ChunkText(chunk, got);
        if (firstLine_ == FirstLine::NothingYet) firstLine_ = FirstLine::ChunkReceived;
        // Each read is examined on its own, so a line that a read cut in two is examined as two pieces.
        const std::vector<std::string> lines = core::SplitAtCrLf(text);
        ReportWholeLines(text);
        Note([&](core::JobNotes& notes) {
            for (const std::string& line : lines) core::AddEncoderLine(notes, line);
        });
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (ExamineLine(lines[i])) {
                if (i + 1 == lines.size() && !text.ends_with("\r\n")) FinishCutErrorLine();
                return;
            }
    }
}

void EncoderRun::FinishCutErrorLine()
{
    // A read cut the line that ended the run, and its cause stands at its end. The encoder wrote
    // the line in one piece, so the rest is in the pipe already, whether or not it has ended since.
    char chunk[ReadLimit + 1];
    for (int reads = 0; reads < 4 && encoder_->WaitReadable(ClosingCheckMs); ++reads) {
        const std::size_t got = encoder_->Read(chunk, ReadLimit);
        if (got == 0) return;
        const std::vector<std::string> whole = wholeLines_.Add(core::ChunkText(chunk, got));
        if (whole.empty()) continue;
        if (error_ == core::RunError::ErrorLine) error_ = ErrorOfLine(whole.front());
        Note([&](core::JobNotes& notes) {
            notes.lastErrorLine = whole.front();
            for (const std::string& line : whole) core::AddEncoderLine(notes, line);
        });
        for (const std::string& line : whole) ReportLine(line);
        return;
    }
}

void EncoderRun::ReportWholeLines(const std::string& text)
{
    for (std::string& line : wholeLines_.Add(text)) ReportLine(std::move(line));
}

void EncoderRun::ReportLine(std::string line)
{
    JobUpdate update{job_.id};
    update.line = std::move(line);
    Update(std::move(update));
}

void EncoderRun::Update(JobUpdate update)
{
    c_.handOff.Post([&host = c_.host, update = std::move(update)] { host.JobUpdated(update); });
}

void EncoderRun::Update(const std::function<void(JobUpdate&)>& change)
{
    JobUpdate update{job_.id};
    change(update);
    Update(std::move(update));
}

void EncoderRun::WatchForStall()
{
    const auto now = std::chrono::steady_clock::now();
    if (now < nextWatchdogTick_) return;
    const auto interval = std::chrono::milliseconds(c_.timings.watchdogIntervalMs);
    // A tick that came late (the host kept the worker waiting) counts once, as a timer's would.
    nextWatchdogTick_ += interval;
    if (nextWatchdogTick_ <= now) nextWatchdogTick_ = now + interval;
    c_.lane.watchdog = core::NextStallWatch(c_.lane.watchdog, frames_);
    if (core::EndsStalledEncoder(c_.lane.watchdog, c_.timings.stallTickLimit)) {
        c_.lane.stallKilled = true;
        EndEncoder();
        // One stall ends one run: the ticks stop here.
        nextWatchdogTick_ = std::chrono::steady_clock::time_point::max();
    }
}

bool EncoderRun::ExamineLine(const std::string& line)
{
    if (const auto frames = core::FramesTextOf(line)) {
        Update([&](JobUpdate& update) { update.frames = *frames; });
        frames_ = core::TrimBlanks(*frames);
    }
    if (const auto size = core::OutputSizeTextOf(line)) Update([&](JobUpdate& update) { update.outputSize = *size; });
    if (const auto sound = core::DecodedSoundOf(line)) read_.soundSeconds = *sound;
    if (const auto read = core::SourceReadOf(line)) read_ = *read;
    if (const auto signal = core::InterruptingSignalOf(line)) interruptingSignal_ = *signal;
    if (const auto duration = core::DurationOf(line)) {
        durationSeconds_ = duration->seconds;
        if (durationSeconds_ != 0 && core::LowerCaseExtension(job_.source) == ".cda") {
            const std::string shown = duration->hoursText + ":" + duration->minutesText + ":" + duration->afterMinutes;
            Update([&](JobUpdate& update) { update.duration = shown; });
        }
        if (durationSeconds_ == 0) durationSeconds_ = 1;
    }
    // Without a duration yet there is nothing to measure the time against.
    if (const auto seconds = core::ReportedTimeOf(line); seconds && durationSeconds_ > 0) {
        const double runSeconds = SecondsSince(startedAt_);
        Note([&](core::JobNotes& notes) {
            notes.encoderSeconds = *seconds;
            notes.runSeconds = runSeconds;
        });
        const double percent = core::ProgressPercent(*seconds, durationSeconds_);
        Update([&](JobUpdate& update) { update.percent = percent; });
    }
    if (firstLine_ == FirstLine::ChunkReceived) {
        firstLine_ = FirstLine::Examined;
        if (!core::IsInputOpenedLine(line)) {
            // The input cannot be read in this mode.
            error_ = core::RunError::InputNotOpened;
            NoteError(line);
            Note([](core::JobNotes& notes) { notes.inputNotOpened = true; });
            EndEncoder();
            return true;
        }
    }
    if (core::HasErrorText(line)) {
        error_ = ErrorOfLine(line);
        NoteError(line);
    }
    if (core::HasNoSound(line)) Note([](core::JobNotes& notes) { notes.noSound = true; });
    if (core::HasUnsupportedCodec(line)) {
        error_ = core::RunError::UnsupportedInput;
        NoteError(line);
        Note([](core::JobNotes& notes) { notes.unsupportedInput = true; });
        EndEncoder();
        return true;
    }
    if (error_ != core::RunError::None) {
        EndEncoder();
        return true;
    }
    return false;
}

void EncoderRun::EndEncoder()
{
    // Our own ending is no failure of the encoder's: the run keeps the verdict of why we ended it.
    endedByUs_ = true;
    // Only ours: another program's conversion may run an encoder of the same name beside it.
    encoder_->Kill();
}

bool EncoderRun::WaitForOutput()
{
    // The same as a blocking read, except that the host going away also ends the wait and the
    // watchdog keeps its time.
    while (!encoder_->WaitReadable(ClosingCheckMs)) {
        WatchForStall();
        if (c_.endOwnEncoder.exchange(false)) EndEncoder();
        if (c_.closing) {
            EndEncoder();
            return false;
        }
    }
    return !c_.closing;
}

void EncoderRun::WaitForEnd()
{
    // The output has ended; the process normally follows at once. No time limit: Stop and the
    // watchdog end an encoder that lingers, and so does the host going away.
    while (!encoder_->WaitEnded(ClosingCheckMs)) {
        WatchForStall();
        if (c_.endOwnEncoder.exchange(false)) EndEncoder();
        if (c_.closing) {
            EndEncoder();
            throw HostGone{};
        }
    }
}

void EncoderRun::NoteError(const std::string& line)
{
    Note([&line](core::JobNotes& notes) { notes.lastErrorLine = line; });
}

void EncoderRun::Note(const std::function<void(core::JobNotes&)>& change) { c_.notes.Change(job_.id, change); }

void EncoderRun::NoteEnd(const std::string& status, const core::RunFacts& facts, const core::OutputCheck& check)
{
    const std::string& output = outputPath_;
    const platform::FileSize size = platform::LookUpFileSize(output);
    const bool outputWritten = facts.output == core::OutputState::Written;
    const double runSeconds = SecondsSince(startedAt_);
    const bool stalled = c_.lane.stallKilled, stopped = c_.lane.abortedByUser;
    const bool folderNotWritable = !outputWritten && !platform::FolderWritable(platform::FolderOf(output));
    Note([&](core::JobNotes& notes) {
        notes.outputPath = output;
        notes.outputBytes = size.outcome == platform::LookUp::Found ? size.bytes : 0;
        notes.stalled = stalled;
        notes.stoppedByUser = stopped;
        notes.outputFolderNotWritable = folderNotWritable;
        notes.outsideSignal = facts.outsideSignal;
        notes.exitStatus = facts.exitStatus;
        if (started_) {
            notes.runSeconds = runSeconds;
            notes.totalSeconds += runSeconds;
        }
        notes.check = check;
        notes.ended = true;
        notes.status = status;
    });
}

core::RunFacts EncoderRun::FactsOfTheEnd(core::OutputState output) const
{
    core::RunFacts facts{started_, error_, c_.lane.retryPass, output, c_.lane.abortedByUser, c_.lane.stallKilled};
    // An encoder we ended ends by our signal; what ended it otherwise is the run's to tell.
    if (started_ && !endedByUs_ && !facts.stoppedByUser && !facts.stalled) {
        if (encoderEnd_.way == platform::ChildEnd::Way::Signalled) facts.outsideSignal = encoderEnd_.number;
        if (encoderEnd_.way == platform::ChildEnd::Way::Exited) facts.exitStatus = encoderEnd_.number;
    }
    // A signal it caught itself it names in its last line, which we answered by ending it.
    if (interruptingSignal_ != 0 && !facts.stoppedByUser && !facts.stalled) facts.outsideSignal = interruptingSignal_;
    return facts;
}

core::RunVerdict EncoderRun::End()
{
    const core::OutputState output = c_.outputUntouched() ? core::OutputState::Missing : OutputStateOf(outputPath_);
    core::RunFacts facts = FactsOfTheEnd(output);
    // "Done" waits for the output read back: a file that is not whole is no conversion. Off the
    // host's thread, since it reads both files.
    core::OutputCheck check;
    if (core::AwaitsOutputCheck(facts)) {
        check = c_.host.CheckOutput(job_.source, outputPath_, job_.outputExtension, read_);
        facts.checkFailed = check.Failed();
    }
    const core::RunVerdict verdict = core::VerdictOf(facts);
    if (verdict.rowText) Update([&](JobUpdate& update) { update.status = verdict.rowText; });
    if (started_) {
        Update([&](JobUpdate& update) {
            update.stage = JobUpdate::Stage::RunEnded;
            update.complete = !c_.lane.abortedByUser;
        });
        PauseMilliseconds(c_.timings.fullBarPauseMs);
        Update([](JobUpdate& update) { update.stage = JobUpdate::Stage::RunCleared; });
    }
    NoteEnd(verdict.rowText ? verdict.rowText : "", facts, check);
    c_.lane.stallKilled = false;
    c_.endOwnEncoder = false;  // a request that came after this run's encoder had ended
    return verdict;
}

}  // namespace engine
