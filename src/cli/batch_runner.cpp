#include "cli/batch_runner.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/batch_report.h"
#include "core/command_builder.h"
#include "core/encoder_output.h"
#include "core/job_list.h"
#include "core/job_outcome.h"
#include "core/output_check.h"
#include "core/output_naming.h"
#include "core/text_rules.h"
#include "core/time_left.h"
#include "engine/conversion_engine.h"
#include "intake/output_reading.h"
#include "intake/output_names.h"
#include "platform/file_status.h"
#include "platform/output_reservation.h"
#include "platform/platform.h"
#include "platform/settings_storage.h"
#include "platform/source_look.h"

namespace cli {

namespace {

constexpr int ProgressIntervalMs = 250;
constexpr int IdleWaitMs = 50;
constexpr const char* SkippedStatus = "Skipped";
constexpr const char* PlannedStatus = "Planned";

std::uint64_t BytesOf(const std::string& path)
{
    const platform::FileSize size = platform::LookUpFileSize(path);
    return size.outcome == platform::LookUp::Found ? size.bytes : 0;
}

}  // namespace

core::Job JobOf(const JobInput& input, const ChoicePanel& panel)
{
    core::Job job{0,
                  input.source,
                  input.SubItem(core::OutputColumn),
                  true,
                  input.SubItem(core::VideoSizeColumn),
                  panel.Choices()};
    job.choices.overwrite = false;
    return job;
}

engine::EngineTimings BatchSettings::ConsoleTimings()
{
    engine::EngineTimings timings;
    timings.readPauseMs = 0;
    timings.fullBarPauseMs = 0;
    return timings;
}

// The window's thread is the thread that runs the batch; it sleeps until work is handed over.
class BatchRunner::HandOff : public engine::QueuedHandOff {
public:
    // Waits until work arrives or ms have passed, then runs what was handed over.
    void Serve(int ms)
    {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            woken_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return wakeUps_ > 0; });
            wakeUps_ = 0;
        }
        RunPending();
    }

protected:
    void WakeWindowThread() override
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++wakeUps_;
        }
        woken_.notify_one();
    }

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    int wakeUps_ = 0;
};

// One job at a time runs in a slot: its own engine, whose batch is that one job, and the slot as
// the engine's host, keeping what the engine reports of the job.
struct BatchRunner::Slot : engine::ConversionHost {
    explicit Slot(BatchRunner& ofRunner) : runner(ofRunner) {}

    bool RequiredFilesMissing() override { return false; }
    std::vector<core::Job> JobsOfBatch() override { return {jobShown}; }
    bool StillTicked(const core::Job&) override { return true; }
    bool ShutsDownAfterBatch() override { return false; }
    core::OutputCheck CheckOutput(const std::string& source, const std::string& output, const std::string& extension,
                                  const core::SourceRead& read) override
    {
        return intake::CheckOutput(source, output, extension, read);
    }
    void Tell(const std::string& message) override { said.push_back(message); }
    void BatchStarted() override {}
    void BatchAbandoned(const std::string& why) override { said.push_back(why); }
    void BatchEnded(const engine::BatchEnd& end) override
    {
        // The end message says nothing of the job; it is the last message the batch gave.
        if (end.allDoneTold && !said.empty()) said.pop_back();
    }
    void JobNext(int) override {}
    void JobStarted(int) override {}
    void JobStatus(int, const std::string& text) override { status = text; }
    void JobProgress(int, double reached) override { percent = reached; }
    void JobFrames(int, const std::string&) override {}
    void JobOutputSize(int, const std::string&) override {}
    void JobDuration(int, const std::string& shown) override { durationText = shown; }
    void JobLine(int, const std::string& line) override { runner.EchoEncoderLine(*this, line); }
    void RunEnded(int, bool) override {}
    void RunCleared(int) override {}
    void JobFinished(int) override {}

    BatchRunner& runner;
    core::RunState state;
    std::unique_ptr<core::CommandBuilder> builder;
    std::unique_ptr<engine::ConversionEngine> engine;

    int job = -1;
    core::Job jobShown;  // the job as its engine is given it
    std::string status;  // the job's latest status, as the engine gave it
    double percent = 0;
    std::string durationText;  // the source's duration, "hh:mm:ss"
    std::vector<std::string> said;  // the messages the batch gave, but its end message
    std::uint64_t startedMs = 0;
    bool stopped = false;  // a stop reached this job
    engine::OutputClaims::Holder claim;
    std::thread thread;
};

BatchRunner::BatchRunner(const ChoicePanel& panel, BatchSettings settings, BatchEvents events,
                         std::function<bool()> stopRequested)
    : panel_(panel), settings_(std::move(settings)), events_(std::move(events)),
      stopRequested_(std::move(stopRequested)), handOff_(std::make_unique<HandOff>())
{
    for (int i = 0; i < settings_.jobs; ++i) {
        auto slot = std::make_unique<Slot>(*this);
        Slot& s = *slot;
        s.state.AppFolder = settings_.appFolder;
        s.state.EncoderName = settings_.encoderName;
        s.state.VolumeFactor = panel_.VolumeFactor();
        // A dry run makes no folder: the folder it would make counts as made.
        std::function<bool(const std::string&)> createFolder = platform::CreateFolder;
        if (settings_.dryRun) createFolder = [](const std::string&) { return true; };
        core::OutputFileSystem files{platform::FolderExists, std::move(createFolder),
                                     [this, &s](const std::string& path) { return ClaimOutputName(s, path); }};
        s.builder = std::make_unique<core::CommandBuilder>(s.state, std::move(files));
        s.engine = std::make_unique<engine::ConversionEngine>(s.state, s, *s.builder, *handOff_, settings_.timings);
        slots_.push_back(std::move(slot));
    }
}

BatchRunner::~BatchRunner()
{
    for (auto& slot : slots_)
        if (slot->thread.joinable()) slot->thread.join();
}

std::vector<JobResult> BatchRunner::Run(const std::vector<std::string>& sources, const Analyser& analyse)
{
    analyse_ = &analyse;
    inputs_.clear();
    results_.clear();
    for (const std::string& source : sources) {
        inputs_.push_back(JobInput{source, false, {}});
        results_.push_back(NotStarted(source));
    }

    for (auto& slot : slots_) slot->thread = std::thread([this, &s = *slot] { SlotLoop(s); });
    std::uint64_t nextProgressMs = 0;
    while (slotsEnded_ < static_cast<int>(slots_.size())) {
        handOff_->Serve(IdleWaitMs);
        if (stopRequested_ && stopRequested_()) StopAll();
        const std::uint64_t now = platform::TickMilliseconds();
        if (events_.progress && now >= nextProgressMs) {
            events_.progress(RunningJobs(now));
            nextProgressMs = now + ProgressIntervalMs;
        }
    }
    for (auto& slot : slots_) slot->thread.join();
    if (events_.progress) events_.progress({});
    return results_;
}

void BatchRunner::SlotLoop(Slot& slot)
{
    for (;;) {
        int job = -1;
        std::string source;
        bool skipped = false;
        handOff_->Invoke([&] {
            job = TakeNextJob();
            if (job >= 0) source = inputs_[static_cast<std::size_t>(job)].source;
            if (job >= 0) skipped = SkipIfOutputExists(job);
        });
        if (job < 0) break;
        if (skipped) continue;
        JobInput input = (*analyse_)(source);
        bool runs = false;
        handOff_->Invoke([&] { runs = LoadJob(slot, job, std::move(input)); });
        if (!runs) continue;
        if (settings_.dryRun) {
            handOff_->Invoke([&] { PlanJob(slot); });
            continue;
        }
        slot.engine->RunBatch();
        handOff_->Invoke([&] { FinishJob(slot); });
    }
    handOff_->Invoke([this] { ++slotsEnded_; });
}

int BatchRunner::TakeNextJob()
{
    if (stopping_ || nextJob_ >= inputs_.size()) return -1;
    return static_cast<int>(nextJob_++);
}

bool BatchRunner::LoadJob(Slot& slot, int job, JobInput input)
{
    inputs_[static_cast<std::size_t>(job)] = std::move(input);
    if (stopping_) return false;
    if (!inputs_[static_cast<std::size_t>(job)].analysed) {
        JobResult& result = results_[static_cast<std::size_t>(job)];
        result.started = true;
        result.status = "Failed";
        result.reason = "the file could not be analysed";
        if (events_.finished) events_.finished(result);
        return false;
    }
    const JobInput& loaded = inputs_[static_cast<std::size_t>(job)];
    slot.job = job;
    slot.jobShown = JobOf(loaded, panel_);
    slot.status.clear();
    slot.percent = 0;
    slot.durationText = loaded.SubItem(core::DurationColumn);
    slot.state.OutputFilePath.clear();
    slot.claim = {};
    slot.stopped = false;
    slot.said.clear();
    slot.startedMs = platform::TickMilliseconds();
    return true;
}

core::NameLook BatchRunner::ClaimOutputName(Slot& slot, const std::string& path)
{
    // Overwriting is for the output's own name.
    const bool mayTakeExisting = settings_.overwrite && path == PlainOutputName(slot);
    if (settings_.dryRun)
        return claims_.ClaimDry(path, mayTakeExisting) ? core::NameLook{}
                                                       : core::NameLook{core::NameLook::Answer::Taken, {}};
    return intake::NameLookOf(claims_.Claim(slot.claim, path, mayTakeExisting), path);
}

std::string BatchRunner::PlainOutputName(const Slot& slot) const
{
    return PlainOutputNameOf(slot.jobShown.source, slot.state.OutputExtension);
}

std::string BatchRunner::PlainOutputNameOf(const std::string& source, const std::string& extension) const
{
    return panel_.OutputFolder() + core::PathSeparator + core::BaseNameOf(source) + "." + extension;
}

bool BatchRunner::SkipIfOutputExists(int job)
{
    if (!settings_.skipExisting) return false;
    const std::string& source = inputs_[static_cast<std::size_t>(job)].source;
    const std::string path =
        PlainOutputNameOf(source, core::FirstAttemptOf(panel_.FormatKey(), source).outputExtension);
    // A job of this run wrote that name: it is another source of the same name, and this one takes
    // the next free name as it would without the option.
    if (claims_.ClaimedThisBatch(path) || !platform::FileExists(path)) return false;
    JobResult& result = results_[static_cast<std::size_t>(job)];
    result.started = true;
    result.status = SkippedStatus;
    result.reason = "its output exists: " + path;
    if (events_.finished) events_.finished(result);
    return true;
}

void BatchRunner::PlanJob(Slot& slot)
{
    JobResult& result = results_[static_cast<std::size_t>(slot.job)];
    result.started = true;
    const std::string& source = slot.jobShown.source;
    const core::FirstAttempt first = core::FirstAttemptOf(slot.jobShown.formatKey, source);
    slot.state.OutputExtension = first.outputExtension;
    core::EncoderCall call;
    // The batch would fail such a source at once, without an encoder: so does its plan.
    const core::SourceLook look = core::JudgeSource(platform::LookAtSource(source));
    if (look.state != core::SourceState::Readable) {
        result.status = "Failed";
        result.reason = core::SourceProblemText(look);
    } else {
        try {
            slot.builder->BuildEncoderCommand(first.inputMode, slot.jobShown, call);
            result.status = PlannedStatus;
            result.output = slot.state.OutputFilePath;
            result.command = call.arguments;
        } catch (const std::exception& error) {
            result.status = "Failed";
            result.reason = error.what();
        }
    }
    slot.job = -1;
    if (events_.finished) events_.finished(result);
}

void BatchRunner::EchoEncoderLine(const Slot& slot, const std::string& line)
{
    if (events_.encoderLine && slot.job >= 0 && !line.empty()) events_.encoderLine(JobShown(slot.job), line);
}

RunningJob BatchRunner::JobShown(int job) const
{
    RunningJob shown;
    shown.source = inputs_[static_cast<std::size_t>(job)].source;
    shown.number = job + 1;
    shown.total = static_cast<int>(inputs_.size());
    return shown;
}

void BatchRunner::FinishJob(Slot& slot)
{
    JobResult& result = results_[static_cast<std::size_t>(slot.job)];
    result.started = true;
    result.reason.clear();
    result.seconds = static_cast<double>(platform::TickMilliseconds() - slot.startedMs) / 1000.0;
    result.output = slot.state.OutputFilePath;
    result.status = core::TrimBlanks(slot.status);
    const core::JobNotes notes = slot.engine->NotesOf(0);
    if (slot.stopped) {
        // An encoder that the stop reached may have ended on its own first; its output is cut short.
        result.status = "Aborted";
        result.reason = core::ReasonText(core::FailureReason::StoppedByUser);
    } else if (!result.Done()) {
        if (result.status != "Aborted") result.status = "Failed";
        // The window's plain words, then what the encoder itself said, as the batch report gives them.
        const std::string said = !notes.startFailure.empty() ? notes.startFailure : notes.lastErrorLine;
        const std::string why = core::FailureExplanation(result.status, notes);
        result.reason = why.empty() ? said : why;
    }
    // A check that failed the job says so here too, beside the reason.
    if (!core::OutputCheckText(notes.check).empty()) result.check = core::OutputCheckText(notes.check);
    // A batch that could not run its job says why in a message (the output folder, for one).
    for (const std::string& said : slot.said)
        if (result.reason.empty() && !result.Done()) result.reason = said;

    engine::OutputClaims::Finish(slot.claim, result.Done());
    if (!result.output.empty()) {
        const std::string plainName = PlainOutputName(slot);
        if (result.output != plainName && !slot.state.OutputExtension.empty())
            result.note = "took the next free name: " + plainName +
                (claims_.ClaimedThisBatch(plainName) ? " was written by an earlier job of this run" : " exists");
    }
    // What a job that did not end "Done" wrote was removed above or by the engine: it names no output.
    if (!result.Done()) result.output.clear();
    result.outputBytes = result.Done() ? BytesOf(result.output) : 0;
    slot.job = -1;
    if (events_.finished) events_.finished(result);
}

void BatchRunner::StopAll()
{
    stopping_ = true;
    for (auto& slot : slots_) {
        if (slot->job < 0) continue;
        slot->stopped = true;
        // A job may be between its start and its first run; it is asked again until it listens.
        if (slot->state.ConversionRunning && !slot->state.StopRequested) slot->engine->Stop();
    }
}

std::vector<RunningJob> BatchRunner::RunningJobs(std::uint64_t nowMs) const
{
    std::vector<RunningJob> running;
    for (const auto& slot : slots_) {
        if (slot->job < 0) continue;
        RunningJob job = JobShown(slot->job);
        job.percent = static_cast<int>(std::clamp(slot->percent, 0.0, 100.0));
        job.elapsedSeconds = static_cast<double>(nowMs - slot->startedMs) / 1000.0;
        job.durationSeconds = core::DurationSecondsOf(slot->durationText).value_or(0);
        running.push_back(job);
    }
    return running;
}

JobResult BatchRunner::NotStarted(const std::string& source) const
{
    JobResult result;
    result.source = source;
    result.format = panel_.FormatName();
    result.status = "Not started";
    result.reason = "the batch was stopped first";
    result.inputBytes = BytesOf(source);
    return result;
}

}  // namespace cli
