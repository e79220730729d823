/*
 * Takes a list of sources through the conversion engine and returns one result for each, in the
 * order given. Run fills inputs_ and results_, starts the engine, then loops on the calling
 * thread: it serves what the lanes hand over, polls for a stop and reports progress. A lane asks
 * JobAt for its next job, which does the slow reading itself and goes through the hand-off for
 * whatever touches the shared lists. The engine's reports arrive at Host, which updates the job's
 * entry in running_ until FinishJob turns that entry into the final result. Jobs that are skipped,
 * only planned or not analysable get no entry; their results are written directly.
 */
#include "cli/batch_runner.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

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
#include "platform/file_status.h"
#include "platform/output_reservation.h"
#include "platform/platform.h"
#include "platform/settings_storage.h"
#include "platform/source_look.h"

namespace cli {

namespace {

// The least time between two progress reports, so at most four a second.
constexpr int ProgressIntervalMs = 250;
// The longest sleep of one pass in Run. It bounds how late a stop request is noticed while the
// engine hands nothing over.
constexpr int IdleWaitMs = 50;
constexpr const char* SkippedStatus = "Skipped";
constexpr const char* PlannedStatus = "Planned";

// A file that cannot be looked up counts as 0 bytes, the same as an empty one.
std::uint64_t BytesOf(const std::string& path)
{
    const platform::FileSize size = platform::LookUpFileSize(path);
    return size.outcome == platform::LookUp::Found ? size.bytes : 0;
}

}  // namespace

// The record's sub-items must reach as far as the output and video size columns, since both are
// read by index. The settings are those the panel holds at the moment of the call.
core::Job JobOf(const JobInput& input, const ChoicePanel& panel)
{
    const core::JobRecord& record = input.record;
    return core::MakeJob({record.id, record.source, record.subItems[core::OutputColumn], record.ticked,
                          record.subItems[core::VideoSizeColumn], record.throughFolder},
                         panel.Sheet(), panel.VolumeFactor());
}

engine::EngineTimings BatchSettings::ConsoleTimings()
{
    // Only the two pauses change; the other timings keep the engine's defaults.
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
            // The lock covers the wait and the reset only. Were it still held while the pending
            // work runs, a lane handing over more would block in WakeWindowThread until that work
            // was done.
            std::unique_lock<std::mutex> lock(mutex_);
            // The count makes a wake-up that came before this wait end it at once, and a spurious
            // wake-up goes back to sleep.
            woken_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return wakeUps_ > 0; });
            wakeUps_ = 0;
        }
        // Runs after a timeout too, not only after a wake-up.
        RunPending();
    }

protected:
    void WakeWindowThread() override
    {
        {
            // The count changes under the mutex that the waiter checks it with. Otherwise a
            // wake-up could fall between the check and the sleep and go unnoticed until the
            // timeout.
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

// The runner as the engine's host and as the feed of its jobs: every input is a job whose id is
// its place in the batch.
class BatchRunner::Host : public engine::ConversionHost, public engine::JobFeed {
public:
    explicit Host(BatchRunner& ofRunner) : runner_(ofRunner) {}

    std::size_t Count() const override { return runner_.inputs_.size(); }
    // Ticks in the records are not looked at: any input at all is work to do.
    bool AnyTicked() const override { return Count() > 0; }
    std::optional<core::Job> JobAt(std::size_t index) override { return runner_.JobAt(index); }

    bool RequiredFilesMissing() override { return false; }
    core::OutputCheck CheckOutput(const std::string& source, const std::string& output, const std::string& extension,
                                  const core::SourceRead& read) override
    {
        return intake::CheckOutput(source, output, extension, read);
    }
    void Tell(const std::string&) override {}  // says nothing of a job: its end message, for one
    void BatchStarted() override {}
    void BatchAbandoned(const std::string& why) override { runner_.abandonedBecause_ = why; }
    void BatchEnded(const engine::BatchEnd&) override { runner_.FinishUnfinished(); }
    void JobUpdated(const engine::JobUpdate& update) override
    {
        const int id = update.jobId;
        // An update carries only what changed, and the rest of the entry stays. One with just a
        // percentage of 40 leaves status, duration and frames alone.
        Of(id, [&](Running& job) {
            if (update.status) job.status = *update.status;
            if (update.percent) job.percent = *update.percent;
            if (update.duration) job.durationText = *update.duration;
            // A frame count that does not read as a whole number keeps the last good one.
            if (long long frames = 0; update.frames && core::ReadWholeNumber(*update.frames, frames))
                job.frames = frames;
        });
        // The line is echoed before the job is finished, because FinishJob erases the entry and
        // EchoEncoderLine drops lines of jobs without one.
        if (update.line) runner_.EchoEncoderLine(id, *update.line);
        if (update.stage == engine::JobUpdate::Stage::Finished) runner_.FinishJob(id, update.outcome);
    }
    void JobOutputClaimed(int id, const std::string& path, const core::FileStamp&) override
    {
        // A later claim by the same job replaces the earlier one, so the result names the last
        // path claimed.
        Of(id, [&](Running& job) { job.output = path; });
    }

private:
    void Of(int id, const std::function<void(Running&)>& change)
    {
        // Reports for a job that has no entry, such as one already finished, are ignored.
        if (const auto found = runner_.running_.find(id); found != runner_.running_.end()) change(found->second);
    }

    BatchRunner& runner_;
};

BatchRunner::BatchRunner(const ChoicePanel& panel, BatchSettings settings, BatchEvents events,
                         std::function<bool()> stopRequested)
    : panel_(panel), settings_(std::move(settings)), events_(std::move(events)),
      stopRequested_(std::move(stopRequested)), handOff_(std::make_unique<HandOff>()),
      host_(std::make_unique<Host>(*this)),
      builder_(state_,
               {platform::FolderExists, platform::CreateFolder, engine::LookAtOutputName, platform::MakeFolder}),
      // A dry run makes no folder: the folder it would make counts as made.
      dryBuilder_(state_,
                  {platform::FolderExists,
                   [](const std::string&) { return true; },
                   {},
                   [](const std::string&) { return std::string(); }})
{
    state_.appFolder = settings_.appFolder;
    state_.encoderName = settings_.encoderName;
    // Made once state_ is filled and the host, builder and hand-off exist, as it is given all of
    // them. It gets the real builder only: in a dry run JobAt returns no job, so dryBuilder_ is
    // used by PlanJob alone.
    engine_ = std::make_unique<engine::ConversionEngine>(state_, *host_, builder_, *handOff_, settings_.timings);
    engine_->RunSideBySide(settings_.jobs);
}

// Shut down before any member is destroyed. The lists and maps declared after engine_ go before it
// does, and the lanes reach them through the host.
BatchRunner::~BatchRunner() { engine_->Shutdown(); }

std::vector<JobResult> BatchRunner::Run(const std::vector<std::string>& sources, const Analyser& analyse,
                                        const std::vector<std::string>& throughFolders)
{
    // Only the address is kept, so the analyser must live until Run returns; the lanes call it
    // through this pointer.
    analyse_ = &analyse;
    inputs_.clear();
    results_.clear();
    running_.clear();
    abandonedBecause_.clear();
    for (const std::string& source : sources) {
        JobInput input;
        // The size before the push is the input's place: the first source gets id 0. The same
        // number indexes inputs_ and results_ and is the key in running_.
        input.record.id = static_cast<int>(inputs_.size());
        input.record.source = source;
        // throughFolders may be shorter than sources or empty; the sources past its end keep an
        // empty folder.
        if (inputs_.size() < throughFolders.size()) input.record.throughFolder = throughFolders[inputs_.size()];
        inputs_.push_back(std::move(input));
        // Filled in ahead, so a source that no lane gets to still has a result to return.
        results_.push_back(NotStarted(source));
    }

    // The lists are complete before the engine starts, since the lanes look inputs up by index
    // from then on.
    engine_->Start(*host_);
    std::uint64_t nextProgressMs = 0;
    while (engine_->WorkerRunning()) {
        handOff_->Serve(IdleWaitMs);
        // Asked on each pass, even after a stop has begun, so that StopAll can repeat its request
        // to the engine.
        if (stopRequested_ && stopRequested_()) StopAll();
        const std::uint64_t now = platform::TickMilliseconds();
        // The first pass reports at once, as the next time starts at 0. After a report at 1000 ms
        // the next comes on the first pass at 1250 ms or later.
        if (events_.progress && now >= nextProgressMs) {
            events_.progress(RunningJobs(now));
            nextProgressMs = now + ProgressIntervalMs;
        }
    }
    // The loop can end with reports still queued. They are run here, after the worker is done, so
    // that results_ is complete before it is returned.
    engine_->WaitForWorker();
    handOff_->RunPending();
    // An empty list tells the display that no job is running any more.
    if (events_.progress) events_.progress({});
    return results_;
}

// Runs on a lane and switches to the window's thread for each look at the shared lists. No job
// comes back for a stop, a skip, a failed analysis or a dry run; apart from the stop, the result
// has been written by then.
std::optional<core::Job> BatchRunner::JobAt(std::size_t index)
{
    std::string source;
    bool goesOn = false;
    std::optional<ExistingOutput> existing;
    // The lambda fills locals by reference, and the code below relies on it having run when Invoke
    // returns.
    handOff_->Invoke([&] {
        goesOn = !stopping_;
        source = inputs_[index].record.source;
        if (goesOn) existing = ExistingOutputOf(index);
    });
    if (!goesOn) return std::nullopt;
    if (existing) {
        // A file of that name that is no whole conversion of this source (what a killed run was
        // writing, say) is not taken for the job done: the job converts again, to the next free name.
        existing->check = intake::CheckOutput(source, existing->path, existing->extension);
        bool skipped = false;
        handOff_->Invoke([&] { skipped = SkipWhenWhole(index, *existing); });
        if (skipped) return std::nullopt;
    }
    // Called on the lane, outside the hand-off, so that several files can be analysed at once
    // while the window's thread goes on serving the others.
    JobInput input = (*analyse_)(source);
    std::optional<core::Job> job;
    handOff_->Invoke([&] { job = LoadJob(index, std::move(input)); });
    return job;
}

std::optional<core::Job> BatchRunner::LoadJob(std::size_t index, JobInput input)
{
    // The id and folder are put into the new input before it replaces the stored one; after the
    // assignment the old folder would be gone.
    input.record.id = static_cast<int>(index);
    input.record.throughFolder = std::move(inputs_[index].record.throughFolder);  // the analysis knows none
    inputs_[index] = std::move(input);
    // Asked again because a stop may have come during the analysis. The result then still says
    // "Not started".
    if (stopping_) return std::nullopt;
    const JobInput& loaded = inputs_[index];
    if (!loaded.analysed) {
        JobResult& result = results_[index];
        result.started = true;
        result.status = "Failed";
        result.reason = "the file could not be analysed";
        if (events_.finished) events_.finished(result);
        return std::nullopt;
    }
    core::Job job = JobOf(loaded, panel_);
    job.overwrite = settings_.overwrite;
    if (settings_.dryRun) {
        // The plan is the whole of a dry run's work: with no job returned, the engine has nothing
        // to run.
        PlanJob(job);
        return std::nullopt;
    }
    // The entry must exist before the job goes back to the engine, since the reports about it are
    // matched to this map by id.
    Running& running = running_[job.id];
    running.job = job;
    running.durationText = loaded.record.subItems[core::DurationColumn];
    running.startedMs = platform::TickMilliseconds();
    return job;
}

// Compared as an exact string with the names the builders hand out, to decide about overwriting in
// a plan and about the note in FinishJob. It therefore has to be spelled just as they spell their
// first name.
std::string BatchRunner::PlainOutputNameOf(const std::string& source, const core::KeptFolder& kept,
                                           const std::string& extension) const
{
    return core::OutputFolderOf(panel_.OutputFolder(), kept) + core::PathSeparator + core::BaseNameOf(source) + "." +
        extension;
}

// The engine knows the names of real runs and dryClaims_ those of planned ones; asking both spares
// the callers the difference.
bool BatchRunner::ClaimedThisBatch(const std::string& path) const
{
    return engine_->ClaimedThisBatch(path) || dryClaims_.ClaimedThisBatch(path);
}

// Only finds the file. Its check stays unfilled here, because JobAt reads the file back on the
// lane, where the time it takes does not hold up the window's thread.
std::optional<BatchRunner::ExistingOutput> BatchRunner::ExistingOutputOf(std::size_t index) const
{
    if (!settings_.skipExisting) return std::nullopt;
    const core::JobRecord& record = inputs_[index].record;
    const std::string& source = record.source;
    const core::KeptFolder kept =
        panel_.Sheet().keepFolders ? core::KeptFolderOf(record.throughFolder, source) : core::KeptFolder{};
    ExistingOutput existing;
    // The source is not analysed yet, so the extension comes from the format and the source's name
    // alone.
    existing.extension = core::FirstAttemptOf(panel_.FormatKey(), source).outputExtension;
    existing.path = PlainOutputNameOf(source, kept, existing.extension);
    // A job of this run wrote that name: it is another source of the same name, and this one takes
    // the next free name as it would without the option.
    if (ClaimedThisBatch(existing.path) || !platform::FileExists(existing.path)) return std::nullopt;
    return existing;
}

bool BatchRunner::SkipWhenWhole(std::size_t index, const ExistingOutput& existing)
{
    if (existing.check.Failed()) {
        // Kept for FinishJob, which gives it as the reason why the new output took another name.
        notWholeOutputs_[index] =
            existing.path + " exists but is not whole (" + core::OutputCheckText(existing.check) + ")";
        return false;
    }
    JobResult& result = results_[index];
    result.started = true;
    result.status = SkippedStatus;
    result.reason = "its output exists: " + existing.path;
    if (events_.finished) events_.finished(result);
    return true;
}

void BatchRunner::PlanJob(const core::Job& job)
{
    JobResult& result = results_[static_cast<std::size_t>(job.id)];
    result.started = true;
    // The batch would fail such a source at once, without an encoder: so does its plan.
    const core::SourceLook look = core::JudgeSource(platform::LookAtSource(job.source));
    if (look.state != core::SourceState::Readable) {
        result.status = "Failed";
        result.reason = core::SourceProblemText(look);
    } else {
        // Overwriting is for the output's own name.
        const std::string plainName = PlainOutputNameOf(job.source, job.keptFolder, job.outputExtension);
        // With overwriting off in the copy, the lambda below decides about existing files, and it
        // allows one only under the plain name.
        core::Job looking = job;
        looking.overwrite = false;
        try {
            // Nothing is written, so dryClaims_ remembers the names given out. When two sources
            // lead to the same name, the first claims it and the second is told it is taken, which
            // sends the builder on to another. Only the first input mode is planned, and there
            // must be one.
            const core::EncoderCall call =
                dryBuilder_.Build(job.inputModes.front(), looking, [&](const std::string& path) {
                    const bool mayTakeExisting = job.overwrite && path == plainName;
                    return dryClaims_.ClaimDry(path, mayTakeExisting)
                        ? core::NameLook{}
                        : core::NameLook{core::NameLook::Answer::Taken, {}};
                });
            result.status = PlannedStatus;
            result.output = call.outputPath;
            result.command = call.arguments;
        } catch (const std::exception& error) {
            // A call that cannot be built fails this job's plan only; the batch goes on.
            result.status = "Failed";
            result.reason = error.what();
        }
    }
    if (events_.finished) events_.finished(result);
}

void BatchRunner::EchoEncoderLine(int id, const std::string& line)
{
    // Blank lines and lines of a job that is already over are dropped.
    if (events_.encoderLine && running_.count(id) && !line.empty())
        events_.encoderLine(JobShown(static_cast<std::size_t>(id)), line);
}

RunningJob BatchRunner::JobShown(std::size_t index) const
{
    RunningJob shown;
    shown.source = inputs_[index].record.source;
    // Counted from 1 for the display: index 0 shows as job 1.
    shown.number = static_cast<int>(index) + 1;
    shown.total = static_cast<int>(inputs_.size());
    return shown;
}

// The first ending counts. It erases the entry, so a second call for the same id, as from
// FinishUnfinished, returns without a second report.
void BatchRunner::FinishJob(int id, const std::optional<core::JobNotes>& outcome)
{
    const auto found = running_.find(id);
    if (found == running_.end()) return;
    const Running& running = found->second;
    JobResult& result = results_[static_cast<std::size_t>(id)];
    result.started = true;
    // Removes the reason that NotStarted filled in ahead.
    result.reason.clear();
    // Counted from LoadJob, so the analysis is not included. A difference of 12500 ms gives 12.5
    // seconds.
    result.seconds = static_cast<double>(platform::TickMilliseconds() - running.startedMs) / 1000.0;
    result.output = running.output;
    result.status = core::TrimBlanks(running.status);
    const core::JobNotes notes = outcome ? *outcome : engine_->NotesOf(id);
    if (running.stopped) {
        // An encoder that the stop reached may have ended on its own first; its output is cut short.
        result.status = "Aborted";
        result.reason = core::ReasonText(core::FailureReason::StoppedByUser);
    } else if (!result.Done()) {
        // Whatever else the last status said, a job that is over without being done has failed.
        if (result.status != "Aborted") result.status = "Failed";
        // The window's plain words, then what the encoder itself said, as the batch report gives them.
        const std::string said = !notes.startFailure.empty() ? notes.startFailure : notes.lastErrorLine;
        // The explanation comes first; without one the reason is the start failure, or failing
        // that the encoder's last error line.
        const std::string why = core::FailureExplanation(result.status, notes);
        result.reason = why.empty() ? said : why;
    }
    // A check that failed the job says so here too, beside the reason.
    if (!core::OutputCheckText(notes.check).empty()) result.check = core::OutputCheckText(notes.check);
    // A batch that could not run its job says why in a message (the output folder, for one).
    if (result.reason.empty() && !result.Done()) result.reason = abandonedBecause_;

    if (!result.output.empty()) {
        // Worked out while the output is still set, as it is cleared below for a job that is not
        // done. The note itself stays in either case.
        const std::string plainName =
            PlainOutputNameOf(running.job.source, running.job.keptFolder, running.job.outputExtension);
        if (result.output != plainName && !running.job.outputExtension.empty()) {
            const auto notWhole = notWholeOutputs_.find(static_cast<std::size_t>(id));
            // The most specific cause wins: a file found not whole, then a name claimed in this
            // run, then a file that was simply there.
            const std::string why = notWhole != notWholeOutputs_.end() ? notWhole->second
                : ClaimedThisBatch(plainName) ? plainName + " was written by an earlier job of this run"
                                              : plainName + " exists";
            result.note = "took the next free name: " + why;
        }
    }
    // What a job that did not end "Done" wrote was removed by the engine: it names no output.
    if (!result.Done()) result.output.clear();
    result.outputBytes = result.Done() ? BytesOf(result.output) : 0;
    // running refers into the map, so the entry goes only after its last use. The job is no longer
    // listed as running when the finished event is called.
    running_.erase(found);
    if (events_.finished) events_.finished(result);
}

void BatchRunner::FinishUnfinished()
{
    // A stopped job, or one that the batch could not go on with, is over with the batch.
    std::vector<int> unfinished;
    // The ids are collected first because FinishJob erases from running_, which would invalidate
    // the iterator of this loop.
    for (const auto& [id, running] : running_) unfinished.push_back(id);
    for (int id : unfinished) FinishJob(id, std::nullopt);
}

void BatchRunner::StopAll()
{
    // Set before anything else: from here on JobAt and LoadJob let no further job through. Calling
    // StopAll again does no harm, as the flags simply stay set.
    stopping_ = true;
    for (auto& [id, running] : running_) running.stopped = true;
    // A job may be between its start and its first run; the engine is asked again until it listens.
    if (!running_.empty() && engine_->Running() && !engine_->StopPending()) engine_->Stop();
}

std::vector<RunningJob> BatchRunner::RunningJobs(std::uint64_t nowMs) const
{
    std::vector<RunningJob> shown;
    for (const auto& [id, running] : running_) {
        RunningJob job = JobShown(static_cast<std::size_t>(id));
        // The fraction is cut off, so 99.9 shows as 99 and 100 appears only when it is reached.
        job.percent = static_cast<int>(std::clamp(running.percent, 0.0, 100.0));
        // The difference is unsigned, so nowMs must not be earlier than the start. Run ensures
        // this by reading the clock after Serve, in which the entries are made.
        job.elapsedSeconds = static_cast<double>(nowMs - running.startedMs) / 1000.0;
        // A duration that cannot be read becomes 0, which stands for unknown.
        job.durationSeconds = core::DurationSecondsOf(running.durationText).value_or(0);
        job.frames = running.frames;
        shown.push_back(job);
    }
    return shown;
}

// The format and input size set here serve the result to its end; the later steps do not set them
// again.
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
