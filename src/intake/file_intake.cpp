#include "intake/file_intake.h"

#include <atomic>
#include <chrono>

#include "core/encoder_output.h"
#include "core/media_kinds.h"
#include "core/text_rules.h"
#include "core/user_text.h"
#include "intake/folder_scan.h"
#include "intake/row_texts.h"
#include "intake/work_aside.h"
#include "platform/process.h"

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

FileIntake::FileIntake(core::RunState& state, IntakeHost& host, TVFVideoInfo& videoInfo, IntakeOptions options)
    : state_(state), host_(host), videoInfo_(videoInfo), options_(options)
{}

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
                                         if (!state_.AnalysisRunning) stop = true;
                                     });
    if (!state_.AnalysisRunning) {
        EndAnalysis();  // Cancel has unlocked the controls already
        return Outcome::Handled;
    }
    if (given.files.empty()) {
        EndAnalysis();
        host_.UnlockControls();
        return given.anyFolder ? Outcome::NoMediaFilesInFolders : Outcome::Handled;
    }
    AnalyseEach(given.files);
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
    state_.AnalysisSplashHeld = true;
    host_.AnalysisStarted();
    state_.AnalysisRunning = true;
}

void FileIntake::AnalyseEach(const std::vector<std::string>& paths)
{
    for (std::size_t i = 0; i < paths.size(); ++i) {
        state_.ProbeFailed = false;
        host_.FileUnderWay(paths[i], i + 1, paths.size());
        if (!state_.AnalysisRunning) {
            // Cancel has unlocked the controls already.
            EndEncoders(nullptr);
            EndAnalysis();
            return;
        }
        AnalyseFile(paths[i]);
    }
    EndAnalysis();
    host_.UnlockControls();
}

void FileIntake::AnalyseFile(const std::string& path)
{
    Pause(0);

    const VideoRecord video = MeasureAside(path);
    const std::string size = VideoSizeText(video.Width, video.Height);
    const std::string frameRate = RoundedFrameRateText(video.FrameRate);
    std::string duration = HourFormDuration(video.Duration);
    const std::string extension = core::LowerCaseExtension(path);
    if (extension == AudioCdExtension) duration.clear();

    if (size == NoPicture && extension != AudioCdExtension) {
        ProbeMediaFile(path, false);
        if (state_.ProbeFailed) ProbeMediaFile(path, true);
    } else {
        host_.FileAnalysed({path, size, frameRate, duration});
    }
}

VideoRecord FileIntake::MeasureAside(const std::string& path)
{
    // A large, damaged or far-away file can take the component a long while.
    return DoAside([this, &path] { return videoInfo_.Analyse(path); }, options_.pollMs, [this] { Pause(0); });
}

void FileIntake::EndAnalysis()
{
    state_.AnalysisSplashHeld = false;
    host_.AnalysisEnded();
    state_.AnalysisRunning = false;
}

void FileIntake::Cancel()
{
    state_.AnalysisRunning = false;
    host_.UnlockControls();
}

void FileIntake::EndEncoders(platform::ChildProcess* ours)
{
    if (options_.endEncodersByName) platform::KillProcessByName(state_.EncoderName);
    if (ours) ours->Kill();
}

void FileIntake::ProbeMediaFile(const std::string& path, bool viaDirectShow)
{
    probeFilePath_ = path;
    const core::EncoderCall call = ProbeCall(state_.AppFolder + state_.EncoderName, path, viaDirectShow);
    state_.ProbeFailed = false;
    Pause(0);

    const std::unique_ptr<platform::ChildProcess> encoder = platform::ChildProcess::Start(call.arguments, {});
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
            return RejectProbe(*encoder, viaDirectShow);
        }
        const std::size_t got = encoder->Read(chunk, ReadBytes);
        if (got == 0) break;
        anyOutput = true;
        for (std::string& line : wholeLines.Add(core::ChunkText(chunk, got))) capturedLines_.push_back(std::move(line));
        if (opening == Opening::Undecided) opening = OpeningOf(capturedLines_, wholeLines.Unfinished());
        if (opening == Opening::Rejected) return RejectProbe(*encoder, viaDirectShow);
        Pause(0);
    }
    if (anyOutput && (!wholeLines.Unfinished().empty() || capturedLines_.empty()))
        capturedLines_.push_back(wholeLines.TakeUnfinished());
    if (ProbeOutputRejected(capturedLines_)) return RejectProbe(*encoder, viaDirectShow);
    probed_ = ParseProbeOutput(capturedLines_);
    host_.FileAnalysed({probeFilePath_, probed_.ProbedVideoSize, probed_.ProbedFrameRate, probed_.ProbedDuration});
}

void FileIntake::RejectProbe(platform::ChildProcess& encoder, bool viaDirectShow)
{
    state_.ProbeFailed = true;
    EndEncoders(&encoder);
    if (viaDirectShow) host_.FileAnalysed({probeFilePath_, UnknownSize, "", ""});
}

bool FileIntake::WaitForOutput(platform::ChildProcess& encoder, std::uint32_t limitMs)
{
    // The read itself would block the host until the encoder writes. An encoder that stays silent
    // after the user cancelled (an input that never delivers) is ended; its row then shows what it
    // said so far.
    const bool cancellable = state_.AnalysisRunning;
    bool ended = false;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!encoder.WaitReadable(static_cast<int>(options_.pollMs))) {
        if (cancellable && !state_.AnalysisRunning && !ended) {
            encoder.Kill();
            ended = true;
        }
        Pause(0);
        if (limitMs > 0 && std::chrono::steady_clock::now() >= limit) return false;
    }
    return true;
}

}  // namespace intake
