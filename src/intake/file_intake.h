#pragma once
// Adding files to the job list: the open dialog, the analysis of each chosen file by the media
// information component or the encoder probe, and the analysis window with its Cancel. Runs on the
// window's thread; every wait lets the host handle its pending events, so the window stays usable.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/controls.h"
#include "core/run_state.h"
#include "intake/analysis_splash.h"
#include "intake/probe_output.h"
#include "intake/video_info.h"

namespace platform {
class ChildProcess;
}

namespace intake {

// The open dialog's filter: "description|patterns|" entries. The RealMedia entry comes first, as
// it always has; RealAudio, every medium the program reads, and every file follow.
std::string OpenDialogFilter();

// The pacing of the analysis and how encoders are ended. The window uses these values.
struct IntakeOptions {
    std::uint32_t fileWaitMs = 100;        // before and after each file
    std::uint32_t probeReadWaitMs = 500;   // before every read of the probe's output
    std::uint32_t pollMs = 20;             // while waiting for the encoder to write
    // The window ends every encoder by name, as its Stop does; a host that runs several encoders
    // side by side ends only the one its probe started.
    bool endEncodersByName = true;
};

struct IntakeControls {
    core::JobRows* rows = nullptr;
    const core::Selector* outputFormat = nullptr;
    core::FileDialogs* dialogs = nullptr;
    AnalysisSplash* splash = nullptr;              // the "Analyzing Video Files" window
    core::Enableable* addFilesCommand = nullptr;
    core::Enableable* convertCommand = nullptr;
};

struct IntakeHooks {
    std::function<bool()> checkRequiredFiles;      // true when a file is missing; says so itself
    std::function<void()> lockControls;
    std::function<void()> unlockControls;
    // Waits at least ms milliseconds while the host handles its pending events; 0 handles them once.
    std::function<void(std::uint32_t ms)> pauseMilliseconds;
};

class FileIntake {
public:
    FileIntake(core::RunState& state, IntakeControls controls, IntakeHooks hooks, TVFVideoInfo& videoInfo,
               IntakeOptions options = {});

    // "Add Files": returns when every chosen file is analysed, when the user cancels, or at once
    // when the dialog is cancelled or the encoder is missing.
    void AddMediaFiles();
    // The same for files chosen elsewhere (dropped on the window, named on the command line).
    void AddGivenFiles(const std::vector<std::string>& paths);

    // The analysis window's Cancel and close box.
    void Button2Click();
    bool SplashCanClose() const { return !state_.AnalysisSplashHeld; }

    // Runs the encoder on the file and appends its row, unless the encoder cannot be started.
    // Sets the run-state's ProbeFailed when the encoder rejects the input in this mode.
    void ProbeMediaFile(const std::string& path, bool viaDirectShow);

    // Appends one checked row; its "Output" is the key of the format selected now.
    void AddJobRow(const std::string& caption, const std::string& videoSize, const std::string& frameRate,
                   const std::string& duration);

    // The last probe's path, findings and captured output lines.
    const std::string& ProbeFilePath() const { return probeFilePath_; }
    const ProbeFindings& LastProbe() const { return probed_; }
    const std::vector<std::string>& CapturedLines() const { return capturedLines_; }

private:
    void AnalyseFiles(const std::vector<std::string>& paths);  // the controls are locked already
    void AnalyseFile(const std::string& path);
    void EndAnalysis();
    void EndEncoders(platform::ChildProcess* ours);
    void WaitForOutput(platform::ChildProcess& encoder);
    void Pause(std::uint32_t ms) { hooks_.pauseMilliseconds(ms); }

    core::RunState& state_;
    IntakeControls controls_;
    IntakeHooks hooks_;
    TVFVideoInfo& videoInfo_;
    const IntakeOptions options_;

    // Probe state: one probe at a time, kept after it for a later look.
    std::string probeFilePath_;
    ProbeFindings probed_;
    std::vector<std::string> capturedLines_;
    int addedRow_ = -1;   // the row that the file under way got, if any
};

}  // namespace intake
