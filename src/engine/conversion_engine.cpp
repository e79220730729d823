// The batch: every ticked job whose file exists, one after another or several at a time in list
// order, each retried once in the other input mode when its first run asks for it.
#include "engine/conversion_engine.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <utility>

#include "core/encoder_output.h"
#include "core/job_list.h"
#include "core/required_files.h"
#include "core/thread_budget.h"
#include "core/user_text.h"
#include "engine/encoder_run.h"
#include "platform/platform.h"
#include "platform/source_look.h"

namespace engine {

namespace {
constexpr const char* StopQuestion = USER_TEXT("Stop all the file conversions?");
constexpr const char* StopCaption = USER_TEXT("Confirm");
constexpr const char* NoFileText = USER_TEXT("There is no file to convert!");
constexpr const char* NothingCheckedText = USER_TEXT("Please check the checkbox of the file you want to convert!");
}  // namespace

struct ConversionEngine::OwnLane {
    LaneState state;
    std::atomic<bool> endOwnEncoder{false};
};

ConversionEngine::ConversionEngine(core::RunState& state, ConversionHost& host,
                                   const core::EncoderCommandBuilder& builder, HostThreadHandOff& handOff,
                                   EngineTimings timings)
    : state_(state), host_(host), builder_(builder), handOff_(handOff), timings_(timings),
      processors_(platform::ProcessorCount()), laneTimings_(timings)
{
    // The bar shows the batch then, not a run: no run holds the full bar, and the output is read as
    // it comes, since a pause before each read only delays every job.
    laneTimings_.readPauseMs = 0;
    laneTimings_.fullBarPauseMs = 0;
}

ConversionEngine::~ConversionEngine() { Shutdown(); }

void ConversionEngine::RunSideBySide(int jobsAtATime) { jobsAtATime_ = std::max(1, jobsAtATime); }

void ConversionEngine::ShareProcessors(int processors) { processors_ = std::max(1, processors); }

namespace {

class ListedJobs : public JobFeed {
public:
    explicit ListedJobs(std::vector<core::Job> jobs) : jobs_(std::move(jobs)) {}
    std::size_t Count() const override { return jobs_.size(); }
    bool AnyTicked() const override
    {
        return std::any_of(jobs_.begin(), jobs_.end(), [](const core::Job& job) { return job.ticked; });
    }
    std::optional<core::Job> JobAt(std::size_t index) override { return jobs_[index]; }
    const std::vector<core::Job>& Jobs() const { return jobs_; }

private:
    std::vector<core::Job> jobs_;
};

}  // namespace

void ConversionEngine::Start(std::vector<core::Job> jobs)
{
    if (worker_.Running()) return;
    auto listed = std::make_unique<ListedJobs>(std::move(jobs));
    {
        // A job's tick as the user leaves it from now on: LeaveOut and TakeIn change it.
        std::lock_guard<std::mutex> lock(ticksMutex_);
        ticked_.clear();
        for (const core::Job& job : listed->Jobs()) ticked_[job.id] = job.ticked;
    }
    listedJobs_ = std::move(listed);
    worker_.Start([this] { RunBatch(*listedJobs_); });
}

void ConversionEngine::Start(JobFeed& feed)
{
    if (worker_.Running()) return;
    {
        std::lock_guard<std::mutex> lock(ticksMutex_);
        ticked_.clear();
    }
    worker_.Start([this, &feed] { RunBatch(feed); });
}

std::optional<core::Job> ConversionEngine::TakeJob(JobFeed& feed, std::size_t index)
{
    std::optional<core::Job> job = feed.JobAt(index);
    if (job) {
        // A listed job's tick is known already and may have changed since.
        std::lock_guard<std::mutex> lock(ticksMutex_);
        ticked_.emplace(job->id, job->ticked);
    }
    return job;
}

void ConversionEngine::SetTicked(int jobId, bool ticked)
{
    std::lock_guard<std::mutex> lock(ticksMutex_);
    ticked_[jobId] = ticked;
}

bool ConversionEngine::TickedNow(int jobId) const
{
    std::lock_guard<std::mutex> lock(ticksMutex_);
    const auto found = ticked_.find(jobId);
    return found != ticked_.end() && found->second;
}

void ConversionEngine::Stop()
{
    if (!running_) return;
    // The stop request comes before the encoder ends, so the driver sees it as soon as the run returns
    // and never starts a retry of the stopped job.
    singleLane_.abortedByUser = true;
    stopRequested_ = true;
    bool sideBySide = false;
    {
        std::lock_guard<std::mutex> lock(lanesMutex_);
        sideBySide = !lanes_.empty();
        for (const auto& lane : lanes_) {
            lane->state.abortedByUser = true;
            lane->endOwnEncoder = true;
        }
    }
    // Each run ends its own encoder, by its process id, and nothing else: another program's
    // conversion may run an encoder of the same name beside this one.
    if (!sideBySide) endOwnEncoder_ = true;
    worker_.Stop();
}

bool AskAndStop(ConversionEngine& engine, core::Prompt& prompt)
{
    if (!engine.Running()) return false;
    if (prompt.Ask(StopQuestion, StopCaption, core::PromptButtons::OkCancel, core::PromptIcon::Question) !=
        core::PromptAnswer::Ok)
        return false;
    engine.Stop();
    return true;
}

void ConversionEngine::Shutdown()
{
    if (closing_.exchange(true)) return;
    stopRequested_ = true;
    singleLane_.abortedByUser = true;
    // Releases a worker that waits for the host; the worker ends its own encoder when it sees closing_.
    handOff_.Close();
    worker_.Join();
}

void ConversionEngine::OnHost(const std::function<void()>& work)
{
    std::exception_ptr raised;
    const bool ran = handOff_.Invoke([&] {
        try {
            work();
        } catch (...) {
            raised = std::current_exception();
        }
    });
    if (!ran) throw HostGone{};
    if (raised) std::rethrow_exception(raised);
}

void ConversionEngine::Update(JobUpdate update)
{
    handOff_.Post([this, update = std::move(update)] { host_.JobUpdated(update); });
}

void ConversionEngine::Finished(int jobId)
{
    JobUpdate update{jobId, JobUpdate::Stage::Finished};
    update.outcome = NotesOf(jobId);
    ++jobsFinished_;
    if (core::EndedDone(*update.outcome)) ++jobsDone_;
    Update(std::move(update));
}

void ConversionEngine::UpdateStatus(int jobId, const std::string& status)
{
    JobUpdate update{jobId};
    update.status = status;
    Update(std::move(update));
}

void ConversionEngine::ShowMessage(const std::string& text)
{
    OnHost([&] { host_.Tell(text); });
}

void ConversionEngine::RunBatch(JobFeed& feed)
{
    try {
        running_ = false;
        stopRequested_ = false;
        singleLane_.abortedByUser = false;
        endOwnEncoder_ = false;  // a Stop of the last batch that came after its last run
        anyJobStarted_ = false;
        ranToEnd_ = false;
        jobsFinished_ = 0;
        jobsDone_ = 0;

        bool fileMissing = false;
        OnHost([&] { fileMissing = host_.RequiredFilesMissing(); });
        if (fileMissing) return;

        try {
            RunJobs(feed);
        } catch (const HostGone&) {
            throw;
        } catch (const std::exception& error) {
            // The output folder cannot be made, or the like: the batch stops here and says why.
            OnHost([&] { host_.BatchAbandoned(error.what()); });
        }
        EndSteps();
    } catch (const HostGone&) {
        // The host has gone; there is nothing left to show or to switch.
        running_ = false;
    }
}

void ConversionEngine::RunJobs(JobFeed& feed)
{
    if (feed.Count() == 0) return ShowMessage(NoFileText);
    if (!feed.AnyTicked()) return ShowMessage(NothingCheckedText);

    OnHost([&] { host_.BatchStarted(); });
    notes_.Clear();
    claims_.Clear();
    if (jobsAtATime_ > 1) {
        if (!RunJobsSideBySide(feed)) return;
    } else {
        Lane lane{singleLane_, endOwnEncoder_, timings_, false, {}, core::ThreadBudgets(processors_, 1).front()};
        for (std::size_t index = 0; index < feed.Count(); ++index) {
            const std::optional<core::Job> job = TakeJob(feed, index);
            if (!job) continue;
            if (!RunJob(lane, *job)) return;
            Finished(job->id);
        }
    }

    ranToEnd_ = true;
}

bool ConversionEngine::RunJob(Lane& lane, const core::Job& job)
{
    auto giveUpClaim = [&] {
        if (lane.sideBySide)
            OutputClaims::Finish(lane.claim, core::EndedDone(NotesOf(job.id)));
        else
            OutputClaims::Release(lane.claim);
    };
    bool goOn = false;
    try {
        goOn = ConvertJob(lane, job);
    } catch (...) {
        giveUpClaim();
        throw;
    }
    giveUpClaim();
    return goOn;
}

bool ConversionEngine::ConvertJob(Lane& lane, const core::Job& job)
{
    LaneState& run = lane.state;
    run.abortedByUser = false;
    Update({job.id, JobUpdate::Stage::Next});
    run.retryPass = false;
    run.currentJobId = job.id;
    if (stopRequested_) return false;

    std::string nameProblem;
    core::EncoderCall call = Build(lane, job.inputModes.front(), job, nameProblem);

    // The tick counts as it is now: a job ticked after the driver passed it waits for the next batch.
    if (!TickedNow(job.id)) return true;
    const core::SourceLook source = core::JudgeSource(platform::LookAtSource(job.source));
    if (source.state == core::SourceState::Gone) {
        PassOver(job, source);
        return true;
    }

    running_ = true;
    OnHost([&] { host_.JobUpdated({job.id, JobUpdate::Stage::Started}); });
    if (stopRequested_) return false;

    run.retryPass = false;
    anyJobStarted_ = true;
    // No encoder could make anything of such a source: the job fails on it at once.
    if (source.state != core::SourceState::Readable) {
        FailWithoutRun(job, [&](core::JobNotes& notes) { notes.sourceLook = source; });
        return true;
    }
    if (!nameProblem.empty()) {
        FailWithoutRun(job, [&](core::JobNotes& notes) { notes.outputProblem = nameProblem; });
        return true;
    }
    // A file that was there before a run and that the run left untouched is the user's: keep it,
    // whatever the overwrite option says. What a run that asks for the retry wrote goes, and so
    // does what a failed retry wrote: no broken file stays under a converted file's name.
    const platform::FileStamp before = StampBeforeRun(lane, call);
    ClaimOutput(job.id, call.outputPath, before);
    const core::RunVerdict verdict = RunAttempt(lane, call, job, before);
    if (stopRequested_) return false;
    if (verdict.removeOutput) RemoveWhatTheRunWrote(lane, job.id, call.outputPath, before);
    if (verdict.end != core::RunEnd::RetryOtherMode) {
        if (verdict.end == core::RunEnd::Failed) NoteSourceAfterFailedRun(job);
        return true;
    }
    // A source that went while the encoder read it makes the retry pointless, and is the reason.
    if (NoteSourceAfterFailedRun(job)) return true;

    if (stopRequested_) return false;
    call = Build(lane, job.inputModes.back(), job, nameProblem);
    if (!nameProblem.empty()) {
        FailWithoutRun(job, [&](core::JobNotes& notes) { notes.outputProblem = nameProblem; });
        return true;
    }
    UpdateStatus(job.id, core::RescanStatus);
    run.retryPass = true;
    const platform::FileStamp beforeRetry = StampBeforeRun(lane, call);
    ClaimOutput(job.id, call.outputPath, beforeRetry);
    // There is no third attempt, whatever the retry's verdict.
    const core::RunVerdict retry = RunAttempt(lane, call, job, beforeRetry);
    if (retry.removeOutput) RemoveWhatTheRunWrote(lane, job.id, call.outputPath, beforeRetry);
    if (retry.end == core::RunEnd::Failed && !stopRequested_) NoteSourceAfterFailedRun(job);
    return true;
}

platform::FileStamp ConversionEngine::StampBeforeRun(const Lane& lane, const core::EncoderCall& call)
{
    // One at a time, what stood under the name before it was claimed: the claim's own empty file is
    // no file of the user's. Side by side, the name as claimed.
    return lane.sideBySide ? platform::StampOf(call.outputPath) : lane.claim.beforeClaim;
}

bool ConversionEngine::NoteSourceAfterFailedRun(const core::Job& job)
{
    const core::SourceLook source = core::JudgeSource(platform::LookAtSource(job.source));
    if (source.state == core::SourceState::Readable) return false;
    bool failedAlready = false;
    notes_.Change(job.id, [&](core::JobNotes& notes) {
        notes.sourceLook = source;
        failedAlready = notes.status == core::FailedStatus;
        notes.status = core::FailedStatus;
    });
    if (!failedAlready) UpdateStatus(job.id, core::FailedStatus);
    return true;
}

void ConversionEngine::PassOver(const core::Job& job, const core::SourceLook& source)
{
    // The row keeps its empty "Progress" text; the notes say why nothing was done.
    notes_.Change(job.id, [&](core::JobNotes& notes) {
        notes = {};
        notes.source = job.source;
        notes.sourceLook = source;
        notes.ended = true;
    });
}

core::RunVerdict ConversionEngine::RunAttempt(Lane& lane, const core::EncoderCall& call, const core::Job& job,
                                              const platform::FileStamp& before)
{
    core::RunVerdict verdict;
    try {
        const RunContext context{
            lane.state, state_.appFolder, host_, handOff_, notes_, lane.timings, closing_, lane.endOwnEncoder, [&lane] {
                return !lane.sideBySide && OutputClaims::Untouched(lane.claim);
            }};
        verdict = EncoderRun(context, job).Run(call);
    } catch (const HostGone&) {
        // The program is ending mid-run: what the cut-off run wrote goes with it.
        if (!core::EndedDone(NotesOf(job.id))) platform::RemoveIfWrittenSince(call.outputPath, before);
        throw;
    }
    // A stopped run's output is cut short; a run that had finished before the stop reached it stands.
    if (stopRequested_ && !core::EndedDone(NotesOf(job.id)))
        RemoveWhatTheRunWrote(lane, job.id, call.outputPath, before);
    return verdict;
}

void ConversionEngine::ClaimOutput(int jobId, const std::string& outputPath, const platform::FileStamp& before)
{
    OnHost([&] { host_.JobOutputClaimed(jobId, outputPath, before); });
}

void ConversionEngine::RemoveWhatTheRunWrote(Lane& lane, int jobId, const std::string& outputPath,
                                             const platform::FileStamp& before)
{
    if (!OutputClaims::RemoveWritten(lane.claim, outputPath, before)) return;
    notes_.Change(jobId, [](core::JobNotes& notes) { notes.outputBytes = 0; });
    // The size shown was the removed file's.
    JobUpdate update{jobId};
    update.outputSize = "";
    Update(std::move(update));
}

void ConversionEngine::FailWithoutRun(const core::Job& job, const std::function<void(core::JobNotes&)>& why)
{
    notes_.Change(job.id, [&](core::JobNotes& notes) {
        // The lines and time of an earlier attempt stay, and so does what the source was found to
        // be after it; the other facts are this attempt's.
        core::JobNotes next;
        next.source = job.source;
        next.encoderLines = std::move(notes.encoderLines);
        next.totalSeconds = notes.totalSeconds;
        next.sourceLook = notes.sourceLook;
        why(next);
        next.ended = true;
        next.status = core::FailedStatus;
        notes = std::move(next);
    });
    UpdateStatus(job.id, core::FailedStatus);
}

core::EncoderCall ConversionEngine::Build(Lane& lane, core::InputMode mode, const core::Job& job,
                                          std::string& nameProblem)
{
    nameProblem.clear();
    // The claim decides whether the job's own name may be overwritten, so that no other job takes
    // it between the look and the write; the first name a build looks at is the job's own, the
    // only one it may overwrite.
    core::Job claiming = job;
    claiming.overwrite = false;
    claiming.threadBudget = lane.threadBudget;
    bool firstLook = true;
    const core::NameTest claimName = [&](const std::string& path) {
        const bool mayTakeExisting = job.overwrite && std::exchange(firstLook, false);
        return NameLookOf(claims_.Claim(lane.claim, path, mayTakeExisting), path);
    };
    try {
        return builder_.Build(mode, claiming, claimName);
    } catch (const core::OutputNameError& error) {
        nameProblem = error.what();
    }
    return {};
}

void ConversionEngine::MakeLanes(int count)
{
    std::lock_guard<std::mutex> lock(lanesMutex_);
    lanes_.clear();
    for (int i = 0; i < count; ++i) {
        auto lane = std::make_unique<OwnLane>();
        lanes_.push_back(std::move(lane));
    }
}

bool ConversionEngine::RunJobsSideBySide(JobFeed& feed)
{
    const std::size_t count = feed.Count();
    MakeLanes(std::min<int>(jobsAtATime_, static_cast<int>(count)));
    // The encoders running at once share the processors; a batch of fewer jobs than lanes shares
    // them among the jobs it has.
    const std::vector<int> budgets = core::ThreadBudgets(processors_, static_cast<int>(lanes_.size()));
    std::mutex mutex;
    std::size_t nextJob = 0;
    bool leaving = false;  // a stop, the host going away or an error: no job starts now
    std::exception_ptr raised;
    auto laneLoop = [&](OwnLane& own, int threadBudget) {
        Lane lane{own.state, own.endOwnEncoder, laneTimings_, true, {}, threadBudget};
        for (;;) {
            std::size_t index = 0;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (leaving || nextJob >= count) return;
                index = nextJob++;
            }
            try {
                const std::optional<core::Job> job = TakeJob(feed, index);
                if (!job) continue;
                const bool goOn = RunJob(lane, *job);
                Finished(job->id);
                if (goOn) continue;
            } catch (...) {
                std::lock_guard<std::mutex> lock(mutex);
                if (!raised) raised = std::current_exception();
            }
            std::lock_guard<std::mutex> lock(mutex);
            leaving = true;
            return;
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < lanes_.size(); ++i)
        threads.emplace_back([&laneLoop, &lane = *lanes_[i], budget = budgets[i]] { laneLoop(lane, budget); });
    for (std::thread& thread : threads) thread.join();
    {
        std::lock_guard<std::mutex> lock(lanesMutex_);
        lanes_.clear();
    }
    if (raised) std::rethrow_exception(raised);
    return !stopRequested_;
}

void ConversionEngine::EndSteps()
{
    singleLane_.retryPass = false;
    const BatchEnd end{anyJobStarted_, stopRequested_, ranToEnd_, jobsFinished_, jobsDone_};
    // The batch counts as running until its host has taken its end: the host's end message comes
    // before the end steps, as a message box of the batch's own.
    OnHost([this, end] { host_.BatchEnded(end); });
    running_ = false;
    stopRequested_ = false;
}

}  // namespace engine
