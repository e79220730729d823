/*
 * Turns chosen paths into checked job rows, one file after another. The media component is asked
 * first; a file for which it reports no picture goes to the encoder, whose captured output is
 * parsed instead. The pauses let the host handle events in the middle of a file, so Cancel can run
 * while the analysis is still on the stack. It reaches the loops through AnalysisRunning in the
 * shared run state.
 */
#include "intake/file_intake.h"

#include "core/format_catalogue.h"
#include "core/job_list.h"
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
    // Extensions .a and .b give "*.a;*.b"; the dot has to come with the extension.
    for (std::string_view extension : core::MediaFileExtensions)
        media += (media.empty() ? "*" : ";*") + std::string(extension);
    const std::string realMedia = AllSupportedFilesText;
    return realMedia + "|*.rm;*.rmvb;*.ram|" + RealAudioFilesText + "|*.ra|" + AllMediaFilesText + "|" + media + "|" +
           AllFilesText + "|*|";
}

// The run state and the video component are held by reference and the controls by pointer, so they
// must outlive this object.
FileIntake::FileIntake(core::RunState& state, IntakeControls controls, IntakeHooks hooks, TVFVideoInfo& videoInfo,
                       IntakeOptions options)
    : state_(state), controls_(controls), hooks_(std::move(hooks)), videoInfo_(videoInfo), options_(options)
{
}

void FileIntake::AddMediaFiles()
{
    // Returning before lockControls leaves nothing to unlock.
    if (hooks_.checkRequiredFiles()) return;
    hooks_.lockControls();
    AnalyseFiles(controls_.dialogs->OpenFiles(OpenDialogFilter()));
}

void FileIntake::AddGivenFiles(const std::vector<std::string>& paths)
{
    if (hooks_.checkRequiredFiles()) return;
    hooks_.lockControls();
    AnalyseFiles(paths);
}

void FileIntake::AnalyseFiles(const std::vector<std::string>& paths)
{
    // An empty list, as from a cancelled dialog, still has to undo the caller's lock.
    if (paths.empty()) {
        hooks_.unlockControls();
        return;
    }

    state_.AnalysisSplashHeld = true;
    controls_.splash->ShowOnTop();
    controls_.addFilesCommand->SetEnabled(false);
    controls_.convertCommand->SetEnabled(false);
    state_.AnalysisRunning = true;

    for (const std::string& path : paths) {
        state_.ProbeFailed = false;
        controls_.splash->ShowFileName(FileNameOf(path));
        // A Cancel during one file is noticed here before the next is analysed, so rows already
        // added stay.
        if (!state_.AnalysisRunning) {
            // Cancel has unlocked the controls already.
            EndEncoders(nullptr);
            EndAnalysis();
            return;
        }
        AnalyseFile(path);
    }
    EndAnalysis();
    hooks_.unlockControls();
}

void FileIntake::AnalyseFile(const std::string& path)
{
    // With three rows present this is 3, the index of the next row appended if none is removed
    // meanwhile.
    state_.CurrentJobIndex = controls_.rows->RowCount();
    // Stays -1 when the encoder cannot be started, and then nothing is scrolled into view.
    addedRow_ = -1;
    Pause(options_.fileWaitMs);

    const VideoRecord video = videoInfo_.Analyse(path);
    const std::string size = VideoSizeText(video.Width, video.Height);
    const std::string frameRate = RoundedFrameRateText(video.FrameRate);
    std::string duration = HourFormDuration(video.Duration);
    const std::string extension = core::LowerCaseExtension(path);
    if (extension == AudioCdExtension) duration.clear();

    // An audio CD track may have no picture, so it keeps the component's answer; other files with
    // "0 x 0" are probed.
    if (size == NoPicture && extension != AudioCdExtension) {
        ProbeMediaFile(path, false);
        // A rejected first probe adds no row and a rejected second one does, so the retry cannot
        // list the file twice.
        if (state_.ProbeFailed) ProbeMediaFile(path, true);
    } else {
        AddJobRow(path, size, frameRate, duration);
    }
    // Rows may have been removed meanwhile; only a row that is still there is shown.
    if (addedRow_ >= 0 && addedRow_ < controls_.rows->RowCount()) controls_.rows->ScrollIntoView(addedRow_);
    Pause(options_.fileWaitMs);
}

void FileIntake::EndAnalysis()
{
    // Released before Close, because SplashCanClose answers false while it is set.
    state_.AnalysisSplashHeld = false;
    controls_.splash->Close();
    controls_.addFilesCommand->SetEnabled(true);
    controls_.convertCommand->SetEnabled(true);
    state_.AnalysisRunning = false;
}

void FileIntake::Button2Click()
{
    // Only the flag changes here; the splash is closed by AnalyseFiles when it next gets control.
    state_.AnalysisRunning = false;
    hooks_.unlockControls();
}

void FileIntake::EndEncoders(platform::ChildProcess* ours)
{
    // Ending by name also hits encoders this probe did not start. ours may be null when no probe
    // is under way.
    if (options_.endEncodersByName) platform::KillProcessByName(state_.EncoderName);
    if (ours) ours->Kill();
}

void FileIntake::ProbeMediaFile(const std::string& path, bool viaDirectShow)
{
    probeFilePath_ = path;
    const core::EncoderCall call = ProbeCall(state_.AppFolder + state_.EncoderName, path, viaDirectShow);
    // Cleared for each attempt, so the second one is not judged by the first one's rejection.
    state_.ProbeFailed = false;
    Pause(0);

    const std::unique_ptr<platform::ChildProcess> encoder = platform::ChildProcess::Start(call.arguments, {});
    // ProbeFailed stays false here, so AnalyseFile does not try the DirectShow mode.
    if (!encoder) return;
    capturedLines_.clear();

    char chunk[ReadBytes + 1];
    for (;;) {
        Pause(options_.probeReadWaitMs);
        WaitForOutput(*encoder);
        const std::size_t got = encoder->Read(chunk, ReadBytes);
        if (got > 0) AppendOutputText(capturedLines_, ChunkText(chunk, got));
        // Tests everything captured so far, not just the latest chunk, so a message split between
        // two reads can still be found.
        if (ProbeOutputRejected(capturedLines_)) {
            state_.ProbeFailed = true;
            EndEncoders(encoder.get());
            // Only the last attempt lists a rejected file, with an unknown size and no frame rate
            // or duration.
            if (viaDirectShow) AddJobRow(probeFilePath_, UnknownSize, "", "");
            return;
        }
        // WaitForOutput has just reported something to read, so a read of zero bytes is taken as
        // the end of the output.
        if (got == 0) break;
    }
    probed_ = ParseProbeOutput(capturedLines_);
    AddJobRow(probeFilePath_, probed_.ProbedVideoSize, probed_.ProbedFrameRate, probed_.ProbedDuration);
}

void FileIntake::WaitForOutput(platform::ChildProcess& encoder)
{
    // The read itself would block the window until the encoder writes. An encoder that stays silent
    // after the user cancelled (an input that never delivers) is ended; its row then shows what it
    // said so far.
    const bool cancellable = state_.AnalysisRunning;
    // Limits Kill to one call; the loop still leaves only when WaitReadable returns true.
    bool ended = false;
    while (!encoder.WaitReadable(0)) {
        if (cancellable && !state_.AnalysisRunning && !ended) {
            encoder.Kill();
            ended = true;
        }
        Pause(options_.pollMs);
    }
}

void FileIntake::AddJobRow(const std::string& caption, const std::string& videoSize, const std::string& frameRate,
                           const std::string& duration)
{
    std::string key;
    core::SelectedFormatKey(*controls_.outputFormat, key);
    // Sized for every column up front, so the indexed writes below stay in range and columns not
    // set here stay empty.
    std::vector<std::string> subItems(core::JobSubItemCount);
    subItems[core::VideoSizeColumn] = videoSize;
    subItems[core::FrameRateColumn] = frameRate;
    subItems[core::DurationColumn] = duration;
    subItems[core::OutputColumn] = key;
    core::JobRows& rows = *controls_.rows;
    rows.Append(caption, subItems);
    // The new row is taken to be the last: four rows give index 3. AnalyseFile scrolls to it
    // later.
    addedRow_ = rows.RowCount() - 1;
    rows.SetChecked(addedRow_, true);
}

}  // namespace intake
