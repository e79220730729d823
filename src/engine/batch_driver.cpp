// The batch: every checked row whose file exists, one after another, each retried once in the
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

FirstAttempt FirstAttemptOf(const std::string& outputText, const std::string& source)
{
    return {core::LowerAZ(core::TrimBlanks(outputText)), core::InputModesOf(source).front()};
}

void ConversionEngine::RunBatch()
{
    try {
        Later([this] { controls_.progress->SetPosition(0); });
        state_.ConversionRunning = false;
        state_.StopRequested = false;
        state_.AbortedByUser = false;
        state_.AnyJobStarted = 0;

        bool fileMissing = false;
        OnWindow([&] { fileMissing = hooks_.checkRequiredFiles(); });
        if (fileMissing) return;

        try {
            RunRows();
        } catch (const WindowGone&) {
            throw;
        } catch (const std::exception& error) {
            // The output folder cannot be made, or the like: the batch stops here and says why.
            OnWindow([this] { hooks_.unlockControls(); });
            ShowMessage(error.what());
        }
        EndSteps();
    } catch (const WindowGone&) {
        // The host has gone; there is nothing left to show or to switch.
        state_.ConversionRunning = false;
    }
}

void ConversionEngine::RunRows()
{
    int rowCount = 0;
    bool anyChecked = false;
    OnWindow([&] {
        rowCount = controls_.rows->RowCount();
        for (int row = 0; row < rowCount; ++row) anyChecked = anyChecked || controls_.rows->Checked(row);
    });
    if (rowCount == 0) return ShowMessage(NoFileText);
    if (!anyChecked) return ShowMessage(NothingCheckedText);

    OnWindow([&] {
        rowCount = controls_.rows->RowCount();
        for (int row = 0; row < rowCount; ++row) controls_.rows->SetSubItem(row, core::ProgressColumn, "");
        controls_.convertCommand->SetEnabled(false);
        controls_.addFilesCommand->SetEnabled(false);
        controls_.autoOpenCommand->SetEnabled(false);
    });
    {
        std::lock_guard<std::mutex> lock(notesMutex_);
        notes_.clear();
    }
    for (int row = 0; row < rowCount; ++row)
        if (!ConvertRow(row)) return;

    bool shutdownAfter = false;
    OnWindow([&] { shutdownAfter = controls_.shutDownAfterBatch->Checked(); });
    if (!shutdownAfter) ShowMessage(AllDoneText);
}

bool ConversionEngine::ConvertRow(int row)
{
    std::string outputText, caption;
    OnWindow([&] {
        outputText = controls_.rows->SubItem(row, core::OutputColumn);
        caption = controls_.rows->Caption(row);
    });
    const std::string source = core::TrimBlanks(caption);
    const FirstAttempt first = FirstAttemptOf(outputText, source);
    state_.OutputExtension = first.outputExtension;
    state_.AbortedByUser = false;
    Later([this] { controls_.progress->SetPosition(0); });
    state_.RetryPass = false;
    state_.CurrentJobIndex = row;
    if (state_.StopRequested) return false;

    std::string nameProblem;
    core::EncoderCall call = Build(first.inputMode, source, row, nameProblem);

    // The checked state counts as it is now: a row ticked after the driver passed it waits for the next batch.
    bool checked = false;
    OnWindow([&] { checked = controls_.rows->Checked(row); });
    if (!checked || !platform::FileExists(source)) return true;

    state_.ConversionRunning = true;
    OnWindow([&] {
        hooks_.lockControls();
        controls_.rows->ScrollIntoView(row);
    });
    if (state_.StopRequested) return false;

    state_.RetryPass = false;
    state_.AnyJobStarted = 1;
    if (!nameProblem.empty()) {
        FailWithoutRun(row, source, nameProblem);
        return true;
    }
    // A file that was there before a run and that the run left untouched is the user's: keep it,
    // whatever the overwrite option says. What a run that asks for the retry wrote goes, and so
    // does what a failed retry wrote: no broken file stays under a converted file's name.
    const platform::FileStamp before = platform::StampOf(state_.OutputFilePath);
    const core::RunVerdict verdict = RunAttempt(call, row, before);
    if (state_.StopRequested) return false;
    if (verdict.removeOutput) RemoveWhatTheRunWrote(row, before);
    if (verdict.end != core::RunEnd::RetryOtherMode) return true;

    if (state_.StopRequested) return false;
    call = Build(core::InputModesOf(source).back(), source, row, nameProblem);
    if (!nameProblem.empty()) {
        FailWithoutRun(row, source, nameProblem);
        return true;
    }
    SetProgressText(row, core::RescanStatus);
    state_.RetryPass = true;
    const platform::FileStamp beforeRetry = platform::StampOf(state_.OutputFilePath);
    // There is no third attempt, whatever the retry's verdict.
    if (RunAttempt(call, row, beforeRetry).removeOutput) RemoveWhatTheRunWrote(row, beforeRetry);
    return true;
}

core::RunVerdict ConversionEngine::RunAttempt(const core::EncoderCall& call, int row,
                                              const platform::FileStamp& before)
{
    core::RunVerdict verdict;
    try {
        verdict = RunEncoderJob(call, row);
    } catch (const WindowGone&) {
        // The program is ending mid-run: what the cut-off run wrote goes with it.
        if (!core::EndedDone(NotesOf(row))) platform::RemoveIfWrittenSince(state_.OutputFilePath, before);
        throw;
    }
    // A stopped run's output is cut short; a run that had finished before the stop reached it stands.
    if (state_.StopRequested && !core::EndedDone(NotesOf(row))) RemoveWhatTheRunWrote(row, before);
    return verdict;
}

void ConversionEngine::RemoveWhatTheRunWrote(int row, const platform::FileStamp& before)
{
    if (!platform::RemoveIfWrittenSince(state_.OutputFilePath, before)) return;
    Note(row, [](JobNotes& notes) { notes.outputBytes = 0; });
    // The size shown was the removed file's.
    Later([this] { controls_.outputSize->SetText(""); });
}

void ConversionEngine::FailWithoutRun(int row, const std::string& source, const std::string& problem)
{
    Note(row, [&](JobNotes& notes) {
        // The lines and time of an earlier attempt stay; the facts are this attempt's.
        JobNotes next;
        next.source = source;
        next.encoderLines = std::move(notes.encoderLines);
        next.totalSeconds = notes.totalSeconds;
        next.outputProblem = problem;
        next.ended = true;
        next.status = core::FailedStatus;
        notes = std::move(next);
    });
    SetProgressText(row, core::FailedStatus);
}

core::EncoderCall ConversionEngine::Build(core::InputMode mode, const std::string& sourcePath, int row,
                                          std::string& nameProblem)
{
    core::EncoderCall call;
    nameProblem.clear();
    try {
        OnWindow([&] { builder_.BuildEncoderCommand(mode, sourcePath, row, call); });
    } catch (const core::OutputNameError& error) {
        nameProblem = error.what();
    }
    return call;
}

void ConversionEngine::EndSteps()
{
    OnWindow([this] {
        controls_.convertCommand->SetEnabled(true);
        controls_.autoOpenCommand->SetEnabled(true);
        controls_.addFilesCommand->SetEnabled(true);
    });
    state_.ConversionRunning = false;
    state_.RetryPass = false;
    OnWindow([this] {
        hooks_.unlockControls();
        if (state_.AnyJobStarted != 0 && hooks_.batchEnded) hooks_.batchEnded();
        const bool shutdownAfter = controls_.shutDownAfterBatch->Checked();
        if (shutdownAfter && !state_.StopRequested && state_.AnyJobStarted != 0) hooks_.startShutdownCountdown();
    });
    state_.StopRequested = false;
}

}  // namespace engine
