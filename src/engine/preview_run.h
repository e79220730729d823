#pragma once
// One preview's encoder runs, on a thread of their own so that the window goes on while the picture
// is taken: the still calls one after another until one gives a picture or a reason that another
// input mode cannot change. Ending the preview ends only the encoder it started, by its process id.

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/encoder_command.h"
#include "core/preview.h"

namespace engine {

class PreviewRun {
public:
    // Called once, on the run's own thread, with what the preview came to; never for a run that was
    // ended before its end.
    using Done = std::function<void(const core::PreviewOutcome&)>;

    // Starts at once; calls must not be empty. The encoders run in workingFolder.
    PreviewRun(std::vector<core::EncoderCall> calls, std::string workingFolder, Done done);
    // Ends the encoder that still runs and waits for the thread.
    ~PreviewRun();
    PreviewRun(const PreviewRun&) = delete;
    PreviewRun& operator=(const PreviewRun&) = delete;

private:
    void Run(const std::vector<core::EncoderCall>& calls, const std::string& workingFolder, const Done& done);
    // Nothing when the preview was ended meanwhile.
    std::optional<core::PreviewOutcome> RunOne(const core::EncoderCall& call, const std::string& workingFolder);

    std::atomic<bool> ending_{false};
    std::thread thread_;
};

}  // namespace engine
