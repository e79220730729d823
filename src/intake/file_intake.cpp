#include "intake/file_intake.h"

#include "core/media_kinds.h"
#include "core/text_rules.h"
#include "core/user_text.h"
#include "intake/row_texts.h"
#include "platform/process.h"

namespace intake {

namespace {
constexpr const char* UnknownSize = USER_TEXT("Unknown");   // the size of a file the tolerant mode could not open
// The open dialog's entries.
constexpr const char* AllSupportedFilesText = USER_TEXT("All Supported Files (*.rm;*.rmvb;*.ram)");
constexpr const char* RealAudioFilesText = USER_TEXT("RealAudio (*.ra)");
constexpr const char* AllMediaFilesText = USER_TEXT("All media files");
constexpr const char* AllFilesText = USER_TEXT("All files (*)");
constexpr std::size_t ReadBytes = 255;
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
{
}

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

void FileIntake::AnalyseFiles(const std::vector<std::string>& paths)
{
    if (paths.empty()) {
        host_.UnlockControls();
        return;
    }

    state_.AnalysisSplashHeld = true;
    host_.AnalysisStarted();
    state_.AnalysisRunning = true;

    for (const std::string& path : paths) {
        state_.ProbeFailed = false;
        host_.FileUnderWay(path);
        if (!state_.AnalysisRunning) {
            // Cancel has unlocked the controls already.
            EndEncoders(nullptr);
            EndAnalysis();
            return;
        }
        AnalyseFile(path);
    }
    EndAnalysis();
    host_.UnlockControls();
}

void FileIntake::AnalyseFile(const std::string& path)
{
    Pause(options_.fileWaitMs);

    const VideoRecord video = videoInfo_.Analyse(path);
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
    Pause(options_.fileWaitMs);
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

    char chunk[ReadBytes + 1];
    for (;;) {
        Pause(options_.probeReadWaitMs);
        WaitForOutput(*encoder);
        const std::size_t got = encoder->Read(chunk, ReadBytes);
        if (got > 0) AppendOutputText(capturedLines_, ChunkText(chunk, got));
        if (ProbeOutputRejected(capturedLines_)) {
            state_.ProbeFailed = true;
            EndEncoders(encoder.get());
            if (viaDirectShow) host_.FileAnalysed({probeFilePath_, UnknownSize, "", ""});
            return;
        }
        if (got == 0) break;
    }
    probed_ = ParseProbeOutput(capturedLines_);
    host_.FileAnalysed({probeFilePath_, probed_.ProbedVideoSize, probed_.ProbedFrameRate, probed_.ProbedDuration});
}

void FileIntake::WaitForOutput(platform::ChildProcess& encoder)
{
    // The read itself would block the window until the encoder writes. An encoder that stays silent
    // after the user cancelled (an input that never delivers) is ended; its row then shows what it
    // said so far.
    const bool cancellable = state_.AnalysisRunning;
    bool ended = false;
    while (!encoder.WaitReadable(0)) {
        if (cancellable && !state_.AnalysisRunning && !ended) {
            encoder.Kill();
            ended = true;
        }
        Pause(options_.pollMs);
    }
}

}  // namespace intake
