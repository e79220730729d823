#include "engine/conversion_engine.h"

#include <exception>
#include <optional>

#include "core/encoder_output.h"
#include "core/job_list.h"
#include "core/user_text.h"
#include "platform/process.h"

namespace engine {

namespace {
constexpr const char* StopQuestion = USER_TEXT("Stop all the file conversions?");
constexpr const char* StopCaption = USER_TEXT("Confirm");
}  // namespace

ConversionEngine::ConversionEngine(core::RunState& state, ConversionHost& host, core::EncoderCommandBuilder& builder,
                                   WindowHandOff& handOff, EngineTimings timings)
    : state_(state), host_(host), builder_(builder), handOff_(handOff), timings_(timings)
{
}

ConversionEngine::~ConversionEngine() { Shutdown(); }

void ConversionEngine::Start()
{
    worker_.Start([this] { RunBatch(); });
}

void ConversionEngine::Stop()
{
    if (!state_.ConversionRunning) return;
    // StopRequested comes before the encoder ends, so the driver sees it as soon as the run returns
    // and never starts a retry of the stopped job.
    state_.AbortedByUser = true;
    state_.StopRequested = true;
    if (timings_.endEncodersByName)
        platform::KillProcessByName(state_.EncoderName);
    else
        endOwnEncoder_ = true;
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
    state_.StopRequested = true;
    state_.AbortedByUser = true;
    // Releases a worker that waits for the window; the worker ends its own encoder when it sees closing_.
    handOff_.Close();
    worker_.Join();
}

JobNotes ConversionEngine::NotesOf(int jobId) const
{
    std::lock_guard<std::mutex> lock(notesMutex_);
    const auto found = notes_.find(jobId);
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
    OnWindow([&] { host_.Tell(text); });
}

void ConversionEngine::NoteError(int jobId, const std::string& line)
{
    std::lock_guard<std::mutex> lock(notesMutex_);
    notes_[jobId].lastErrorLine = line;
}

void ConversionEngine::Note(int jobId, const std::function<void(JobNotes&)>& change)
{
    std::lock_guard<std::mutex> lock(notesMutex_);
    change(notes_[jobId]);
}

void ConversionEngine::ShowStatus(int jobId, std::string status)
{
    Later([this, jobId, status = std::move(status)] { host_.JobStatus(jobId, status); });
}

}  // namespace engine
