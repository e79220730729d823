#pragma once
// Adding files to the job list: the open dialog, the analysis of each chosen file by the media
// information component or the encoder probe, and Cancel. Runs on the host's thread and reports to
// an IntakeHost; every wait lets the host handle its pending events, so a window stays usable.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/run_state.h"
#include "intake/intake_host.h"
#include "intake/probe_output.h"
#include "intake/video_info.h"

namespace platform {
class ChildProcess;
}

namespace intake {

// The open dialog's filter: "description|patterns|" entries. The RealMedia entry comes first, as
// it always has; RealAudio, every medium the program reads, and every file follow.
std::string OpenDialogFilter();

// How long the analysis waits, and how encoders are ended. The window uses these values.
struct IntakeOptions {
    // The longest the host goes without handling its events while the analysis waits.
    std::uint32_t pollMs = 20;
    // How long a first piece of output that may still become the opening line is waited for before
    // it is judged as it stands (an encoder that falls silent in the middle of its first line).
    std::uint32_t openingWaitMs = 500;
    // Probes running at once while picture-less files are added: the file being read and the ones
    // started ahead of it. Starting the encoder costs far more than its reading, so a second probe
    // keeps a two-core machine busy; 1 reads one file after the other.
    std::size_t probesInFlight = 2;
};

class FileIntake {
public:
    FileIntake(core::RunState& state, IntakeHost& host, MediaInformationComponent& videoInfo,
               IntakeOptions options = {});
    ~FileIntake();
    FileIntake(const FileIntake&) = delete;
    FileIntake& operator=(const FileIntake&) = delete;

    // "Add Files": returns when every chosen file is analysed, when the user cancels, or at once
    // when the dialog is cancelled or the encoder is missing.
    void AddMediaFiles();
    // The same for files chosen elsewhere, each taken as it is.
    void AddGivenFiles(const std::vector<std::string>& paths);
    // The same for files and folders handed over (dropped on the window, named on its command
    // line): each folder gives the RealMedia files it holds, searched for aside while the host
    // handles its events; Cancel stops the search. Says when folders were all the paths gave and
    // they held no RealMedia file.
    enum class Outcome { Handled, NoMediaFilesInFolders };
    Outcome AddGivenPaths(const std::vector<std::string>& paths);

    // The analysis window's Cancel, and whether its close box may close it now.
    void Cancel();
    bool AnalysisWindowMayClose() const { return !splashHeld_; }
    // While files are analysed, and while the analysis window is held up after the last one.
    bool AnalysisRunning() const { return analysisRunning_; }
    bool AnalysisSplashHeld() const { return splashHeld_; }
    // Whether the last probe's encoder rejected the input in its mode.
    bool ProbeFailed() const { return probeFailed_; }

    // Runs the encoder on the file and reports it analysed, unless the encoder cannot be started.
    // Sets ProbeFailed when the encoder rejects the input in this mode.
    void ProbeMediaFile(const std::string& path, bool tolerantInput);

    // The last probe's path, findings and captured output lines.
    const std::string& ProbeFilePath() const { return probeFilePath_; }
    const ProbeFindings& LastProbe() const { return probed_; }
    const std::vector<std::string>& CapturedLines() const { return capturedLines_; }

private:
    // A file measured by the component; one without a picture has its probe in the plain input mode
    // started (none when the encoder could not start).
    struct MeasuredAhead {
        MeasuredFile measured;
        bool needsProbe = false;
        std::unique_ptr<platform::ChildProcess> probe;
    };

    void AnalyseFiles(const std::vector<std::string>& paths);  // the controls are locked already
    void StartAnalysis();
    // And ends the analysis; throughFolders, when given, has the folder each path came through.
    void AnalyseEach(const std::vector<std::string>& paths, const std::vector<std::string>& throughFolders = {});
    MeasuredAhead Measure(const std::string& path, bool mayStartProbe);
    void MeasureAheadOf(const std::vector<std::string>& paths, std::size_t next);
    void ReportFile(MeasuredAhead& file);
    void Report(MeasuredFile file);  // to the host, with the folder it came through
    VideoRecord MeasureAside(const std::string& path);
    void EndAnalysis();
    void EndProbesAhead();
    std::unique_ptr<platform::ChildProcess> StartProbe(const std::string& path, bool tolerantInput);
    void ReadProbe(std::unique_ptr<platform::ChildProcess> encoder, const std::string& path, bool tolerantInput);
    bool WaitForOutput(platform::ChildProcess& encoder, std::uint32_t limitMs);
    void RejectProbe(platform::ChildProcess& encoder, bool tolerantInput);
    void Pause(std::uint32_t ms) { host_.Wait(ms); }

    core::RunState& state_;  // the program folder and the encoder's name
    IntakeHost& host_;
    MediaInformationComponent& videoInfo_;
    const IntakeOptions options_;

    bool analysisRunning_ = false;
    bool splashHeld_ = false;  // the analysis window stays until the analysis has wound down
    bool probeFailed_ = false;
    std::string throughFolder_;  // of the file being reported

    // The files after the one being read, in their order, while it needs the probe.
    std::deque<MeasuredAhead> ahead_;
    // The probe being read, kept after it for a later look.
    std::string probeFilePath_;
    ProbeFindings probed_;
    std::vector<std::string> capturedLines_;
};

}  // namespace intake
