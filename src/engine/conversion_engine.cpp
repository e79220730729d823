#include "engine/conversion_engine.h"

#include <exception>
#include <optional>

#include "core/encoder_output.h"
#include "core/job_list.h"
#include "core/required_files.h"
#include "core/user_text.h"
#include "platform/process.h"

namespace engine {

namespace {
constexpr const char* StopQuestion = USER_TEXT("Stop all the file conversions?");
constexpr const char* StopCaption = USER_TEXT("Confirm");
}  // namespace

ConversionEngine::ConversionEngine(core::RunState& state, ConversionControls controls, ConversionHooks hooks,
                                   core::EncoderCommandBuilder& builder, WindowHandOff& handOff,
                                   EngineTimings timings)
    : state_(state), controls_(controls), hooks_(std::move(hooks)), builder_(builder), handOff_(handOff),
      timings_(timings)
{
}

ConversionEngine::~ConversionEngine() { Shutdown(); }

void ConversionEngine::ConvertNowButtonClick()
{
    worker_.Start([this] { RunBatch(); });
}

void ConversionEngine::StopConvertButtonClick()
{
    if (!state_.ConversionRunning) return;
    if (controls_.prompt->Ask(StopQuestion, StopCaption, core::PromptButtons::OkCancel, core::PromptIcon::Question) !=
        core::PromptAnswer::Ok)
        return;
    // StopRequested comes before the encoder ends, so the driver sees it as soon as the run returns
    // and never starts a retry of the stopped job.
    state_.AbortedByUser = true;
    state_.StopRequested = true;
    EndRunningEncoder();
    worker_.Stop();
    controls_.progress->SetPosition(0);
}

void ConversionEngine::ConversionCountTimerTimer()
{
    std::optional<std::string> frames;
    if (state_.FramesReported) frames = state_.CurrentFramesText.Get();
    state_.Watchdog = core::NextStallWatch(state_.Watchdog, frames);
    if (core::EndsStalledEncoder(state_.Watchdog, timings_.stallTickLimit)) {
        state_.StallKilled = true;
        EndRunningEncoder();
        controls_.watchdogTimer->SetEnabled(false);
    }
}

void ConversionEngine::EndRunningEncoder()
{
    if (timings_.endEncodersByName)
        platform::KillProcessByName(state_.EncoderName);
    else
        endOwnEncoder_ = true;
}

void ConversionEngine::Shutdown()
{
    if (closing_.exchange(true)) return;
    state_.StopRequested = true;
    state_.AbortedByUser = true;
    // Releases a worker that waits for the window; the worker ends its own encoder when it sees closing_.
    handOff_.Close();
    worker_.Join();
}

JobNotes ConversionEngine::NotesOf(int rowIndex) const
{
    std::lock_guard<std::mutex> lock(notesMutex_);
    const auto found = notes_.find(rowIndex);
    return found == notes_.end() ? JobNotes{} : found->second;
}

std::map<int, JobNotes> ConversionEngine::NotesOfBatch() const
{
    std::lock_guard<std::mutex> lock(notesMutex_);
    return notes_;
}

void ConversionEngine::OnWindow(const std::function<void()>& work)
{
    std::exception_ptr raised;
    const bool ran = handOff_.Invoke([&] {
        try {
            work();
        } catch (...) {
            raised = std::current_exception();
        }
    });
    if (!ran) throw WindowGone{};
    if (raised) std::rethrow_exception(raised);
}

void ConversionEngine::ShowMessage(const std::string& text)
{
    OnWindow([&] {
        controls_.prompt->Ask(text, core::InformationCaption, core::PromptButtons::Ok, core::PromptIcon::Information);
    });
}

void ConversionEngine::NoteError(int rowIndex, const std::string& line)
{
    std::lock_guard<std::mutex> lock(notesMutex_);
    notes_[rowIndex].lastErrorLine = line;
}

void ConversionEngine::Note(int rowIndex, const std::function<void(JobNotes&)>& change)
{
    std::lock_guard<std::mutex> lock(notesMutex_);
    change(notes_[rowIndex]);
}

void ConversionEngine::SetProgressText(int rowIndex, std::string text)
{
    Later([this, rowIndex, text = std::move(text)] { controls_.rows->SetSubItem(rowIndex, core::ProgressColumn, text); });
}

}  // namespace engine
