// The batch: every ticked job whose file exists, one after another, each retried once in the
// other input mode when its first run asks for it.

#include <algorithm>
#include <exception>

#include "core/encoder_output.h"
#include "core/job_list.h"
#include "core/media_kinds.h"
#include "core/text_rules.h"
#include "core/user_text.h"
#include "engine/conversion_engine.h"
#include "platform/file_status.h"
#include "platform/platform.h"
#include "platform/settings_storage.h"

namespace engine {

namespace {

constexpr const char* NoFileText = USER_TEXT("There is no file to convert!");
constexpr const char* NothingCheckedText = USER_TEXT("Please check the checkbox of the file you want to convert!");
constexpr const char* AllDoneText = USER_TEXT("All Conversion Jobs Done!");

}  // namespace

FirstAttempt FirstAttemptOf(const std::string& formatKey, const std::string& source)
{
    return {core::LowerAZ(core::TrimBlanks(formatKey)), core::InputModesOf(source).front()};
}

void ConversionEngine::RunBatch()
{
    try {
        state_.ConversionRunning = false;
        state_.StopRequested = false;
        state_.AbortedByUser = false;
        state_.AnyJobStarted = 0;

        bool fileMissing = false;
        OnWindow([&] { fileMissing = host_.RequiredFilesMissing(); });
        if (fileMissing) return;

        try {
            RunJobs();
        } catch (const WindowGone&) {
            throw;
        } catch (const std::exception& error) {
            // The output folder cannot be made, or the like: the batch stops here and says why.
            OnWindow([&] { host_.BatchAbandoned(error.what()); });
        }
        EndSteps();
    } catch (const WindowGone&) {
        // The host has gone; there is nothing left to show or to switch.
        state_.ConversionRunning = false;
    }
}

void ConversionEngine::RunJobs()
{
    std::vector<core::Job> jobs;
    OnWindow([&] { jobs = host_.JobsOfBatch(); });
    if (jobs.empty()) return ShowMessage(NoFileText);
    if (std::none_of(jobs.begin(), jobs.end(), [](const core::Job& job) { return job.ticked; }))
        return ShowMessage(NothingCheckedText);

    OnWindow([&] { host_.BatchStarted(); });
    {
        std::lock_guard<std::mutex> lock(notesMutex_);
        notes_.clear();
    }
    for (const core::Job& job : jobs)
        if (!ConvertJob(job)) return;

    bool shutdownAfter = false;
    OnWindow([&] { shutdownAfter = host_.ShutsDownAfterBatch(); });
    if (!shutdownAfter) ShowMessage(AllDoneText);
}

bool ConversionEngine::ConvertJob(const core::Job& job)
{
    const FirstAttempt first = FirstAttemptOf(job.formatKey, job.source);
    state_.OutputExtension = first.outputExtension;
    state_.AbortedByUser = false;
    Later([this, id = job.id] { host_.JobNext(id); });
    state_.RetryPass = false;
    state_.CurrentJobIndex = job.id;
    if (state_.StopRequested) return false;

    std::string nameProblem;
    core::EncoderCall call = Build(first.inputMode, job, nameProblem);

    // The tick counts as it is now: a job ticked after the driver passed it waits for the next batch.
    bool ticked = false;
    OnWindow([&] { ticked = host_.StillTicked(job); });
    if (!ticked || !platform::FileExists(job.source)) return true;

    state_.ConversionRunning = true;
    OnWindow([&] { host_.JobStarted(job.id); });
    if (state_.StopRequested) return false;

    state_.RetryPass = false;
    state_.AnyJobStarted = 1;
    if (!nameProblem.empty()) {
        FailWithoutRun(job, nameProblem);
        return true;
    }
    // A file that was there before a run and that the run left untouched is the user's: keep it,
    // whatever the overwrite option says. What a run that asks for the retry wrote goes, and so
    // does what a failed retry wrote: no broken file stays under a converted file's name.
    const platform::FileStamp before = platform::StampOf(state_.OutputFilePath);
    const core::RunVerdict verdict = RunAttempt(call, job, before);
    if (state_.StopRequested) return false;
    if (verdict.removeOutput) RemoveWhatTheRunWrote(job.id, before);
    if (verdict.end != core::RunEnd::RetryOtherMode) return true;

    if (state_.StopRequested) return false;
    call = Build(core::InputModesOf(job.source).back(), job, nameProblem);
    if (!nameProblem.empty()) {
        FailWithoutRun(job, nameProblem);
        return true;
    }
    ShowStatus(job.id, core::RescanStatus);
    state_.RetryPass = true;
    const platform::FileStamp beforeRetry = platform::StampOf(state_.OutputFilePath);
    // There is no third attempt, whatever the retry's verdict.
    if (RunAttempt(call, job, beforeRetry).removeOutput) RemoveWhatTheRunWrote(job.id, beforeRetry);
    return true;
}

core::RunVerdict ConversionEngine::RunAttempt(const core::EncoderCall& call, const core::Job& job,
                                              const platform::FileStamp& before)
{
    core::RunVerdict verdict;
    try {
        verdict = RunEncoderJob(call, job);
    } catch (const WindowGone&) {
        // The program is ending mid-run: what the cut-off run wrote goes with it.
        if (!core::EndedDone(NotesOf(job.id))) platform::RemoveIfWrittenSince(state_.OutputFilePath, before);
        throw;
    }
    // A stopped run's output is cut short; a run that had finished before the stop reached it stands.
    if (state_.StopRequested && !core::EndedDone(NotesOf(job.id))) RemoveWhatTheRunWrote(job.id, before);
    return verdict;
}

void ConversionEngine::RemoveWhatTheRunWrote(int jobId, const platform::FileStamp& before)
{
    if (!platform::RemoveIfWrittenSince(state_.OutputFilePath, before)) return;
    Note(jobId, [](JobNotes& notes) { notes.outputBytes = 0; });
    // The size shown was the removed file's.
    Later([this, jobId] { host_.JobOutputSize(jobId, ""); });
}

void ConversionEngine::FailWithoutRun(const core::Job& job, const std::string& problem)
{
    Note(job.id, [&](JobNotes& notes) {
        // The lines and time of an earlier attempt stay; the facts are this attempt's.
        JobNotes next;
        next.source = job.source;
        next.encoderLines = std::move(notes.encoderLines);
        next.totalSeconds = notes.totalSeconds;
        next.outputProblem = problem;
        next.ended = true;
        next.status = core::FailedStatus;
        notes = std::move(next);
    });
    ShowStatus(job.id, core::FailedStatus);
}

core::EncoderCall ConversionEngine::Build(core::InputMode mode, const core::Job& job, std::string& nameProblem)
{
    core::EncoderCall call;
    nameProblem.clear();
    try {
        OnWindow([&] { builder_.BuildEncoderCommand(mode, job, call); });
    } catch (const core::OutputNameError& error) {
        nameProblem = error.what();
    }
    return call;
}

void ConversionEngine::EndSteps()
{
    state_.ConversionRunning = false;
    state_.RetryPass = false;
    OnWindow([this] { host_.BatchEnded(state_.AnyJobStarted != 0, state_.StopRequested); });
    state_.StopRequested = false;
}

}  // namespace engine
