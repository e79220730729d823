#include "engine/preview_run.h"

#include <utility>

#include "core/encoder_output.h"
#include "platform/process.h"

namespace engine {

namespace {

// How often the reader looks whether the preview is to end while the encoder is silent.
constexpr int LookMs = 50;
// A still run prints a handful of lines; more is a fault, not a reason to keep reading them.
constexpr std::size_t MostLines = 200;
constexpr std::size_t ReadBytes = 4096;

}  // namespace

PreviewRun::PreviewRun(std::vector<core::EncoderCall> calls, std::string workingFolder, Done done)
    : thread_([this, calls = std::move(calls), folder = std::move(workingFolder), done = std::move(done)] {
          Run(calls, folder, done);
      })
{}

PreviewRun::~PreviewRun()
{
    ending_ = true;
    thread_.join();
}

void PreviewRun::Run(const std::vector<core::EncoderCall>& calls, const std::string& workingFolder, const Done& done)
{
    core::PreviewOutcome outcome;
    for (const core::EncoderCall& call : calls) {
        std::optional<core::PreviewOutcome> ran = RunOne(call, workingFolder);
        if (!ran) return;
        outcome = std::move(*ran);
        if (!core::TryNextInputMode(outcome)) break;
    }
    done(outcome);
}

std::optional<core::PreviewOutcome> PreviewRun::RunOne(const core::EncoderCall& call, const std::string& workingFolder)
{
    std::string whyNot;
    const std::unique_ptr<platform::ChildProcess> encoder =
        platform::ChildProcess::Start(call.arguments, workingFolder, &whyNot);
    if (!encoder) return core::PreviewOutcome{core::PreviewOutcome::Kind::EncoderNotStarted, {}, whyNot};

    core::LineJoiner wholeLines;
    std::vector<std::string> lines;
    char chunk[ReadBytes];
    for (;;) {
        // The reader ends its own encoder: no other thread signals a child it may be collecting.
        if (ending_) {
            encoder->Kill();
            encoder->Wait();
            return std::nullopt;
        }
        if (!encoder->WaitReadable(LookMs)) continue;
        const std::size_t got = encoder->Read(chunk, sizeof chunk);
        if (got == 0) break;
        for (std::string& line : wholeLines.Add(core::ChunkText(chunk, got)))
            if (lines.size() < MostLines) lines.push_back(std::move(line));
    }
    if (!wholeLines.Unfinished().empty()) lines.push_back(wholeLines.TakeUnfinished());
    // An encoder that closed its output and lingers is ended all the same when the preview ends.
    while (!encoder->WaitEnded(LookMs))
        if (ending_) encoder->Kill();
    if (ending_) return std::nullopt;
    const platform::ChildEnd end = encoder->End();
    return core::ReadPreviewOutput(lines, end.way == platform::ChildEnd::Way::Exited && end.number == 0);
}

}  // namespace engine
