#include "transcoder.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "codec_map.h"
#include "containers.h"
#include "demuxer.h"
#include "failure.h"
#include "input.h"
#include "interrupt.h"
#include "muxer.h"
#include "os.h"
#include "printed_lines.h"
#include "run_report.h"
#include "stage_threads.h"
#include "still_picture.h"
#include "stream_pipeline.h"
#include "stream_setup.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace vtrans {

namespace {

constexpr unsigned OpenAlarmSeconds = 25;
// How often the run looks at the stages while they work: for a signal, and
// for a progress line that is due.
constexpr std::chrono::milliseconds LookInterval{50};
// Encoded packets waiting for the muxer, from every stream.
constexpr size_t PacketsToMux = 32;

const char ReaderGoneText[] = "the program reading the progress has gone";
// Not a system error, but as much the file's doing and not its data's: named in the same form.
const char ShortenedText[] = "cannot read input: the file became shorter while it was read [SHORTENED]";

bool FileExists(const std::string& path) { return os::LookAt(path).error == 0; }

int BestStream(AVFormatContext* ctx, AVMediaType type)
{
    int best = -1;
    int64_t bestScore = -1;
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        const AVStream* st = ctx->streams[i];
        if (st->codecpar->codec_type != type) continue;
        if (st->disposition & AV_DISPOSITION_ATTACHED_PIC) continue;
        if (!avcodec_find_decoder(st->codecpar->codec_id)) continue;
        if (type == AVMEDIA_TYPE_VIDEO && (st->codecpar->width <= 0 || st->codecpar->height <= 0)) continue;
        int64_t score = type == AVMEDIA_TYPE_VIDEO
            ? static_cast<int64_t>(st->codecpar->width) * st->codecpar->height
            : st->codecpar->ch_layout.nb_channels * 1000000LL + st->codecpar->sample_rate;
        if (score > bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

// Name resolution for a network entry blocks where no interrupt reaches it;
// the deadline is the last word on how long opening may take. Nothing has
// been written yet, so ending at once leaves nothing behind.
const char OpenTimeoutText[] = "error: the input did not open in time\r\n";

// One run: the input, one pipeline per stream, the output, and the report
// of how far they got.
class Transcoder {
public:
    explicit Transcoder(const Settings& s) : settings_(s), muxer_(s) {}
    ~Transcoder()
    {
        pipelines_.clear();
        if (input_.context) avformat_close_input(&input_.context);
    }

    int Run();

private:
    void OpenAndDescribe();
    void ChooseOutput();
    void TakeStill();
    StreamSetup SetupFor() const;
    std::string ChooseEncoder(bool video) const;
    void SetUpOrDrop(bool video, int index, const std::string& encoderName, bool mayDrop);
    void Convert();
    void SuperviseUntilEnded(StageThreads& threads, RunReport& report);
    void Finish(const Demuxer& demuxer, RunReport& report);
    int Failed(const std::string& text);

    const Settings& settings_;
    Deadline deadline_;
    OpenedInput input_;
    Container container_;
    Muxer muxer_;
    std::vector<std::unique_ptr<StreamPipeline>> pipelines_;
    RunControl control_;
};

int Transcoder::Run()
{
    try {
        OpenAndDescribe();
        if (!settings_.stillPath.empty()) {
            TakeStill();
            return 0;
        }
        if (settings_.outputPath.empty()) return 0;  // a probe: describe and stop
        ChooseOutput();
        muxer_.Open(input_.context);
        Convert();
        return 0;
    } catch (const Failure& f) {
        return Failed(f.text);
    } catch (const std::exception&) {
        // Out of memory and the like: still a clean failure, never an abort.
        return Failed("the conversion ran out of resources");
    }
}

int Transcoder::Failed(const std::string& text)
{
    muxer_.RemoveOutput();
    // What a shortened source looks like to the demuxer (cut data, an early end) is no damage of it.
    WriteError(PendingInterrupt()               ? InterruptedText(PendingInterrupt())
                   : FileShortened(input_.file) ? ShortenedText
                                                : text);
    return 1;
}

void Transcoder::OpenAndDescribe()
{
    if (!settings_.haveInput) throw Failure{"no input given"};
    std::string reason;
    os::ArmExitDeadline(OpenAlarmSeconds, OpenTimeoutText);
    const bool opened = OpenInput(settings_.inputPath, settings_.inputFormat, deadline_, input_, reason);
    os::DisarmExitDeadline();
    if (!opened) throw Failure{reason};
    // One write, so the description arrives in one piece.
    WriteText(DescribeInput(input_.context));
}

void Transcoder::ChooseOutput()
{
    if (!ChooseContainer(settings_.outputFormat, settings_.outputPath, container_))
        throw Failure{"Unknown format of the output"};
    const std::string inputPath = StripTolerantPrefix(settings_.inputPath);
    if (os::SameFile(inputPath, settings_.outputPath)) throw Failure{"the output would overwrite the input"};
    if (!settings_.overwrite && FileExists(settings_.outputPath))
        throw Failure{"the output exists (add -y to replace it)"};

    AVFormatContext* in = input_.context;
    const int videoIndex = settings_.noVideo || container_.audioOnly ? -1 : BestStream(in, AVMEDIA_TYPE_VIDEO);
    const int audioIndex = settings_.noAudio ? -1 : BestStream(in, AVMEDIA_TYPE_AUDIO);
    // The window tells this apart from damage by these words.
    if (audioIndex < 0 && container_.audioOnly && !settings_.noAudio && BestStream(in, AVMEDIA_TYPE_VIDEO) >= 0)
        throw Failure{"the input has no sound"};
    if (videoIndex < 0 && audioIndex < 0) throw Failure{"nothing to convert"};

    muxer_.Allocate(container_);
    const std::string videoName = videoIndex >= 0 ? ChooseEncoder(true) : "";
    const std::string audioName = audioIndex >= 0 ? ChooseEncoder(false) : "";
    const bool mayDropOne = input_.tolerant && videoIndex >= 0 && audioIndex >= 0;
    if (videoIndex >= 0) SetUpOrDrop(true, videoIndex, videoName, mayDropOne);
    if (audioIndex >= 0) SetUpOrDrop(false, audioIndex, audioName, mayDropOne && !pipelines_.empty());
    if (pipelines_.empty()) throw Failure{"nothing to convert"};
}

// The picture the conversion into the output would make at the still's moment: the same encoder's
// frame sizes, the same chain. The output itself is neither written nor looked at.
void Transcoder::TakeStill()
{
    if (!ChooseContainer(settings_.outputFormat, settings_.outputPath, container_))
        throw Failure{"Unknown format of the output"};
    if (container_.audioOnly) throw Failure{"the output has no picture"};
    const std::string& stillPath = settings_.stillPath;
    if (os::SameFile(StripTolerantPrefix(settings_.inputPath), stillPath))
        throw Failure{"the output would overwrite the input"};
    if (!settings_.overwrite && FileExists(stillPath)) throw Failure{"the output exists (add -y to replace it)"};
    const int videoIndex = BestStream(input_.context, AVMEDIA_TYPE_VIDEO);
    // The window tells an input without pictures apart from damage by these words.
    if (videoIndex < 0) throw Failure{"the input has no picture"};
    muxer_.Allocate(container_);
    const std::unique_ptr<StreamParts> parts = PrepareVideoStream(SetupFor(), videoIndex, ChooseEncoder(true));
    WriteLine(StillLine(WriteStillPicture(input_.context, *parts, settings_.stillSeconds, stillPath)));
}

StreamSetup Transcoder::SetupFor() const
{
    const AVFormatContext* output = muxer_.Context();
    return {settings_,
            input_.context,
            input_.tolerant,
            container_.pictureTimes,
            {settings_, (output->oformat->flags & AVFMT_GLOBALHEADER) != 0, container_.muxer == "mov",
             container_.muxer == "mov" || container_.muxer == "mp4"}};
}

// The encoder the command line asks for, within what the container stores.
std::string Transcoder::ChooseEncoder(bool video) const
{
    std::string name = video ? container_.videoEncoder : container_.audioEncoder;
    const std::string& asked = video ? settings_.videoCodec : settings_.audioCodec;
    const char* unsupported = video ? "Unsupported codec for video" : "Unsupported codec for audio";
    if (!asked.empty() && !(video ? MapVideoCodec(asked, name) : MapAudioCodec(asked, name)))
        throw Failure{unsupported};
    if (container_.realMedia) {
        if (video && name != "rv10" && name != "rv20") name = "rv20";
        if (!video && name != "ac3" && name != "aac") name = "ac3";
    }
    const AVCodec* enc = avcodec_find_encoder_by_name(name.c_str());
    if (!enc) throw Failure{unsupported};
    if (avformat_query_codec(muxer_.Context()->oformat, enc->id, FF_COMPLIANCE_NORMAL) == 0)
        name = video ? container_.videoEncoder : container_.audioEncoder;
    return name;
}

// The tolerant mode converts what can be read: a track whose decoder cannot
// start is left out when the other one can be converted.
void Transcoder::SetUpOrDrop(bool video, int index, const std::string& encoderName, bool mayDrop)
{
    AVFormatContext* output = muxer_.Context();
    const StreamSetup setup = SetupFor();
    std::unique_ptr<StreamParts> parts;
    try {
        parts = video ? SetUpVideoStream(setup, index, encoderName) : SetUpAudioStream(setup, index, encoderName);
    } catch (const Failure&) {
        if (!mayDrop) throw;
        return;
    }
    AddOutputStream(*parts, output);
    pipelines_.push_back(std::make_unique<StreamPipeline>(std::move(parts)));
}

// The run's pipeline, assembled here. Every box is a thread of its own (StageThreads); every
// arrow a BoundedQueue of the size shown, so a fast stage waits for a slow one and memory stays
// bounded whatever the input:
//
//            ┌─packets(8)─▶ decoder ─frames(2)─▶ picture filter ─frames(2)─▶ encoder ─┐
//   demuxer ─┤                 ▲ how far the sound has got                            ├─encoded(32)─▶ muxer
//            └─packets(8)─▶ decoder ─frames(2)─▶ sound filter ───frames(2)─▶ encoder ─┘
//
// One chain of decoder, filter and encoder per stream (StreamPipeline); the encoded queue has one
// producer per stream. This thread only supervises: every 50 ms it looks for a signal and prints
// the progress line that is due, read from the ProgressBoard the stages publish to.
//
// How it ends: at the input's end the demuxer closes each stream's packet queue; each stage drains
// its queue, flushes what it holds and closes the queue after it, and the muxer ends when the last
// stream's encoder has closed the encoded queue. A failure in any stage (or a signal) stops every
// queue at once: each waiting stage wakes, ends with Stopped, and the first failure's text is the
// run's.
//
// The one channel between streams: the demuxer tells the picture stream how far the sound has got,
// as a packet-less item in the pictures' packet queue that the decoder passes on. When the pictures
// fall far behind (a short or broken video track), the picture filter holds its last picture along,
// so both tracks end together and the frame count the window's watchdog watches keeps moving.
void Transcoder::Convert()
{
    EncodedQueue encoded(PacketsToMux, static_cast<int>(pipelines_.size()));
    control_.OnStop([&encoded] { encoded.Stop(); });
    Demuxer demuxer(input_.context, input_.tolerant, deadline_);
    for (auto& pipeline : pipelines_) {
        const StreamParts& parts = pipeline->Parts();
        demuxer.AddRoute(parts.inputIndex, pipeline->Packets(), !parts.video);
        if (parts.video && pipelines_.size() > 1) demuxer.TellPictures(pipeline->Packets());
    }
    deadline_.stop = &control_.StopFlag();
    bool hasVideo = false;
    for (const auto& pipeline : pipelines_) hasVideo |= pipeline->Parts().video;
    RunReport report(hasVideo);
    {
        StageThreads threads(control_);
        for (auto& pipeline : pipelines_)
            pipeline->Start(threads, control_, input_.tolerant, input_.context->start_time, encoded, report.Board());
        threads.Start([&] { muxer_.Run(encoded, report.Board()); });
        threads.Start([&] { demuxer.Run(); });
        SuperviseUntilEnded(threads, report);
    }
    deadline_.stop = nullptr;
    if (PendingInterrupt()) throw Failure{InterruptedText(PendingInterrupt())};
    const std::string failure = control_.FailureText();
    if (!failure.empty()) throw Failure{failure};
    Finish(demuxer, report);
}

void Transcoder::SuperviseUntilEnded(StageThreads& threads, RunReport& report)
{
    while (!threads.WaitEnded(LookInterval)) {
        if (PendingInterrupt())
            control_.Fail(InterruptedText(PendingInterrupt()));
        else if (ReaderGone())
            // A window that was killed mid-batch leaves its encoders behind: they
            // end here, within a progress interval, and take their partial output
            // with them rather than convert for nobody.
            control_.Fail(ReaderGoneText);
        else if (!control_.Stopped())
            report.LineIfDue();
    }
    threads.JoinAll();
}

// Every stage has ended well: judge the whole, then close the file.
void Transcoder::Finish(const Demuxer& demuxer, RunReport& report)
{
    int64_t encoded = 0;
    for (const auto& pipeline : pipelines_) encoded += pipeline->FramesEncoded();
    if (encoded == 0) throw Failure{"nothing to convert"};
    // The tolerant mode converts what a cut-off source holds; a source cut while it was read holds
    // more than the run saw.
    if (FileShortened(input_.file)) throw Failure{ShortenedText};
    if (demuxer.EndedEarly()) NoteDamage(input_.tolerant, "truncated");
    muxer_.Finish();
    // What the output check holds the output against: what the run read of the input, which may
    // end before the length the input states (a broken download).
    double sound = 0, picture = 0;
    for (const auto& pipeline : pipelines_) {
        sound = std::max(sound, pipeline->SoundDecodedSeconds());
        picture = std::max(picture, pipeline->PictureReadSeconds());
    }
    if (sound > 0) WriteLine(SoundDecodedLine(sound));
    if (sound > 0 || picture > 0) WriteLine(SourceReadLine(picture, sound));
    report.LastLine(muxer_.BytesWritten());
}

}  // namespace

int RunTranscode(const Settings& settings)
{
    Transcoder t(settings);
    return t.Run();
}

}  // namespace vtrans
