#include "intake/file_intake.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "core/encoder_output.h"
#include "core/job_outcome.h"
#include "core/media_kinds.h"
#include "core/text_rules.h"
#include "core/user_text.h"
#include "intake/folder_scan.h"
#include "intake/row_texts.h"
#include "intake/work_aside.h"
#include "platform/process.h"
#include "platform/source_look.h"

namespace intake {

namespace {
constexpr const char* UnknownSize = USER_TEXT("Unknown");  // the size of a file the tolerant mode could not open
// The open dialog's entries.
constexpr const char* AllSupportedFilesText = USER_TEXT("All Supported Files (*.rm;*.rmvb;*.ram)");
constexpr const char* RealAudioFilesText = USER_TEXT("RealAudio (*.ra)");
constexpr const char* AllMediaFilesText = USER_TEXT("All media files");
constexpr const char* AllFilesText = USER_TEXT("All files (*)");
constexpr std::size_t ReadBytes = 4096;
const std::string NoPicture = "0 x 0";
const std::string AudioCdExtension = ".cda";
constexpr std::size_t MostFilesAhead = 8;  // measured beyond the file being read
}  // namespace

std::string OpenDialogFilter()
{
    std::string media;
    for (std::string_view extension : core::MediaFileExtensions)
        media += (media.empty() ? "*" : ";*") + std::string(extension);
    const std::string realMedia = AllSupportedFilesText;
    return realMedia + "|*.rm;*.rmvb;*.ram|" + RealAudioFilesText + "|*.ra|" + AllMediaFilesText + "|" + media + "|" +
        AllFilesText + "|*|";
}

FileIntake::FileIntake(core::RunState& state, IntakeHost& host, MediaInformationComponent& videoInfo,
                       IntakeOptions options)
    : state_(state), host_(host), videoInfo_(videoInfo), options_(options)
{}

// A host that goes away in the middle of an adding leaves no probe of ours running.
FileIntake::~FileIntake() { EndProbesAhead(); }

void FileIntake::AddMediaFiles()
{
    if (host_.RequiredFilesMissing()) return;
    host_.LockControls();
    AnalyseFiles(host_.ChosenFiles(OpenDialogFilter()));
}

void FileIntake::AddGivenFiles(const std::vector<std::string>& paths)
{
    if (host_.RequiredFilesMissing()) return;
    host_.LockControls();
    AnalyseFiles(paths);
}

FileIntake::Outcome FileIntake::AddGivenPaths(const std::vector<std::string>& paths)
{
    if (host_.RequiredFilesMissing()) return Outcome::Handled;
    host_.LockControls();
    StartAnalysis();
    host_.SearchingFolders();
    std::atomic<bool> stop{false};
    const GivenFiles given = DoAside([&paths, &stop] { return FilesOfGivenPaths(paths, &stop); }, options_.pollMs,
                                     [this, &stop] {
                                         Pause(0);
                                         if (!analysisRunning_) stop = true;
                                     });
    if (!analysisRunning_) {
        EndAnalysis();  // Cancel has unlocked the controls already
        return Outcome::Handled;
    }
    if (given.files.empty()) {
        EndAnalysis();
        host_.UnlockControls();
        return given.anyFolder ? Outcome::NoMediaFilesInFolders : Outcome::Handled;
    }
    AnalyseEach(given.files, given.throughFolders);
    return Outcome::Handled;
}

void FileIntake::AnalyseFiles(const std::vector<std::string>& paths)
{
    if (paths.empty()) {
        host_.UnlockControls();
        return;
    }
    StartAnalysis();
    AnalyseEach(paths);
}

void FileIntake::StartAnalysis()
{
    splashHeld_ = true;
    host_.AnalysisStarted();
    analysisRunning_ = true;
}

void FileIntake::AnalyseEach(const std::vector<std::string>& paths, const std::vector<std::string>& throughFolders)
{
    for (std::size_t i = 0; i < paths.size(); ++i) {
        throughFolder_ = i < throughFolders.size() ? throughFolders[i] : std::string();
        probeFailed_ = false;
        host_.FileUnderWay(paths[i], i + 1, paths.size());
        if (!analysisRunning_) {
            // Cancel has unlocked the controls already. The probe that was read has ended; those
            // started ahead are ours to end, and nothing else is.
            EndProbesAhead();
            EndAnalysis();
            return;
        }
        const bool measuredAhead = !ahead_.empty();
        MeasuredAhead file = measuredAhead ? std::move(ahead_.front()) : Measure(paths[i], true);
        if (measuredAhead) ahead_.pop_front();
        // The encoder's start takes most of a probe: the next ones start while this one is read.
        if (file.needsProbe || measuredAhead) MeasureAheadOf(paths, i + 1);
        ReportFile(file);
    }
    EndAnalysis();
    host_.UnlockControls();
}

FileIntake::MeasuredAhead FileIntake::Measure(const std::string& path, bool mayStartProbe)
{
    Pause(0);

    MeasuredAhead file;
    // A file that is there but that nothing could read gets its row at once and says why; a path
    // that names nothing goes the usual way, and the component and the probe tell what they find.
    const core::SourceLook source = core::JudgeSource(platform::LookAtSource(path));
    if (source.state != core::SourceState::Readable && source.state != core::SourceState::Gone) {
        file.measured = {path, UnknownSize, "", "", core::SourceProblemText(source)};
        return file;
    }
    const VideoRecord video = MeasureAside(path);
    file.measured = {path, VideoSizeText(video.width, video.height), RoundedFrameRateText(video.frameRate),
                     HourFormDuration(video.duration)};
    const bool audioCd = core::LowerCaseExtension(path) == AudioCdExtension;
    if (audioCd) file.measured.duration.clear();
    file.needsProbe = file.measured.videoSize == NoPicture && !audioCd;
    if (file.needsProbe && mayStartProbe) file.probe = StartProbe(path, false);
    return file;
}

void FileIntake::MeasureAheadOf(const std::vector<std::string>& paths, std::size_t next)
{
    // Files with a picture on the way are measured too (the component is quick), up to a few, so the
    // probes keep running across them. After a Cancel no further encoder starts; the next file under
    // way ends the adding.
    const auto probesAhead = [this] {
        return static_cast<std::size_t>(std::count_if(ahead_.begin(), ahead_.end(),
                                                      [](const MeasuredAhead& file) { return file.probe != nullptr; }));
    };
    while (probesAhead() + 1 < options_.probesInFlight && ahead_.size() < MostFilesAhead &&
           next + ahead_.size() < paths.size() && analysisRunning_)
        ahead_.push_back(Measure(paths[next + ahead_.size()], analysisRunning_));
}

void FileIntake::ReportFile(MeasuredAhead& file)
{
    const std::string& path = file.measured.path;
    if (!file.needsProbe) return Report(file.measured);
    ReadProbe(std::move(file.probe), path, false);
    if (probeFailed_) ProbeMediaFile(path, true);
}

VideoRecord FileIntake::MeasureAside(const std::string& path)
{
    // A large, damaged or far-away file can take the component a long while.
    return DoAside([this, &path] { return videoInfo_.Analyse(path); }, options_.pollMs, [this] { Pause(0); });
}

void FileIntake::EndAnalysis()
{
    throughFolder_.clear();
    splashHeld_ = false;
    host_.AnalysisEnded();
    analysisRunning_ = false;
}

void FileIntake::Cancel()
{
    analysisRunning_ = false;
    host_.UnlockControls();
}

void FileIntake::EndProbesAhead()
{
    for (MeasuredAhead& file : ahead_)
        if (file.probe) file.probe->Kill();
    ahead_.clear();
}

std::unique_ptr<platform::ChildProcess> FileIntake::StartProbe(const std::string& path, bool tolerantInput)
{
    const core::EncoderCall call = ProbeCall(state_.appFolder + state_.encoderName, path, tolerantInput);
    Pause(0);
    return platform::ChildProcess::Start(call.arguments, {});
}

void FileIntake::ProbeMediaFile(const std::string& path, bool tolerantInput)
{
    probeFailed_ = false;
    ReadProbe(StartProbe(path, tolerantInput), path, tolerantInput);
}

void FileIntake::ReadProbe(std::unique_ptr<platform::ChildProcess> encoder, const std::string& path, bool tolerantInput)
{
    probeFilePath_ = path;
    probeFailed_ = false;
    if (!encoder) return;
    capturedLines_.clear();

    core::LineJoiner wholeLines;
    Opening opening = Opening::Undecided;
    bool anyOutput = false;
    char chunk[ReadBytes];
    for (;;) {
        const bool judgeable = anyOutput && opening == Opening::Undecided;
        if (!WaitForOutput(*encoder, judgeable ? options_.openingWaitMs : 0)) {
            // Silent in the middle of its first line: what it said is all there is to judge.
            capturedLines_.push_back(wholeLines.TakeUnfinished());
            return RejectProbe(*encoder, tolerantInput);
        }
        const std::size_t got = encoder->Read(chunk, ReadBytes);
        if (got == 0) break;
        anyOutput = true;
        for (std::string& line : wholeLines.Add(core::ChunkText(chunk, got))) capturedLines_.push_back(std::move(line));
        if (opening == Opening::Undecided) opening = OpeningOf(capturedLines_, wholeLines.Unfinished());
        if (opening == Opening::Rejected) return RejectProbe(*encoder, tolerantInput);
        Pause(0);
    }
    if (anyOutput && (!wholeLines.Unfinished().empty() || capturedLines_.empty()))
        capturedLines_.push_back(wholeLines.TakeUnfinished());
    if (ProbeOutputRejected(capturedLines_)) return RejectProbe(*encoder, tolerantInput);
    probed_ = ParseProbeOutput(capturedLines_);
    Report({probeFilePath_, probed_.probedVideoSize, probed_.probedFrameRate, probed_.probedDuration});
}

void FileIntake::RejectProbe(platform::ChildProcess& encoder, bool tolerantInput)
{
    probeFailed_ = true;
    // Its own probe only: the probes started ahead go on for their files, and another program's
    // encoder of the same name is none of ours.
    encoder.Kill();
    if (tolerantInput) Report({probeFilePath_, UnknownSize, "", ""});
}

void FileIntake::Report(MeasuredFile file)
{
    file.throughFolder = throughFolder_;
    host_.FileAnalysed(file);
}

bool FileIntake::WaitForOutput(platform::ChildProcess& encoder, std::uint32_t limitMs)
{
    // The read itself would block the host until the encoder writes. An encoder that stays silent
    // after the user cancelled (an input that never delivers) is ended; its row then shows what it
    // said so far.
    const bool cancellable = analysisRunning_;
    bool ended = false;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!encoder.WaitReadable(static_cast<int>(options_.pollMs))) {
        if (cancellable && !analysisRunning_ && !ended) {
            encoder.Kill();
            ended = true;
        }
        Pause(0);
        if (limitMs > 0 && std::chrono::steady_clock::now() >= limit) return false;
    }
    return true;
}

}  // namespace intake
