#include "transcoder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <exception>
#include <string>
#include <vector>

#include "audio_chain.h"
#include "codec_map.h"
#include "containers.h"
#include "encoder_limits.h"
#include "encoders.h"
#include "fatal_guard.h"
#include "frame_rate_probe.h"
#include "input.h"
#include "report.h"
#include "video_chain.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libavutil/time.h>
}

namespace vtrans {

namespace {

// A read that makes no progress for this long is a stuck input.
constexpr int64_t kReadStallMicros = 20 * 1000000LL;
constexpr unsigned kOpenAlarmSeconds = 25;
// Audio this far ahead of the last picture means the video has stopped
// (a short video track, or one that no longer decodes); ordinary
// interleaving never lags this much.
constexpr int64_t kPictureLagMicros = 5 * 1000000LL;

struct Failure {
    std::string text;  // printed after "error: "
};

struct Pipe {
    bool video = false;
    int inputIndex = -1;
    AVCodecContext* decoder = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* outStream = nullptr;
    VideoChain videoChain;
    AudioChain audioChain;
    AudioPlan audioPlan;                    // kept to rebuild the audio chain
    int audioRate = 0;                      // what the audio chain was built for
    AVSampleFormat audioFormat = AV_SAMPLE_FMT_NONE;
    AVChannelLayout audioLayout{};
    AVFilterContext* source = nullptr;
    AVFilterContext* sink = nullptr;
    int64_t nextInputPts = AV_NOPTS_VALUE;  // fills in missing decoder timestamps
    int64_t endPts = AV_NOPTS_VALUE;        // end of the last frame fed, filter clock
    int64_t nextAudioPts = 0;               // audio is written gap-free
    int64_t framesEncoded = 0;
    AVFrame* lastPicture = nullptr;          // video: the picture last fed, to hold on screen
    bool heldPicture = false;                // video: stood still while the audio went on
};

class Transcoder {
public:
    explicit Transcoder(const Settings& s) : settings_(s) {}
    ~Transcoder() { cleanup(); }

    int run();

private:
    void openAndDescribe();
    void chooseOutput();
    void setUpOrDrop(bool video, int index, const std::string& encoderName, bool mayDrop);
    void setUpVideo(int index, const std::string& encoderName);
    void setUpAudio(int index, const std::string& encoderName);
    bool buildAudioFilters(Pipe& pipe, const AudioSource& source);
    void followAudioChange(Pipe& pipe, const AVFrame* frame, int64_t pts);
    EncoderContext encoderContext() const {
        return {settings_, (output_->oformat->flags & AVFMT_GLOBALHEADER) != 0, container_.muxer == "mov"};
    }
    AVCodecContext* openDecoder(int index);
    void openOutputFile();
    void convert();
    void handlePacket(Pipe& pipe, AVPacket* packet);
    void decodeFrames(Pipe& pipe);
    void pushFrame(Pipe& pipe, AVFrame* frame);
    void holdPictureAlong(const Pipe& audio);
    int64_t endMicros(const Pipe& pipe) const;
    void pullFiltered(Pipe& pipe);
    void encodeFrame(Pipe& pipe, AVFrame* frame);
    void noteInputReached(const AVPacket* packet);
    void checkNotTruncated();
    void noteDamage(const char* what);
    Progress currentProgress() const;
    void releasePipe(Pipe& pipe);
    void cleanup();
    void removeOutput();

    const Settings& settings_;
    Deadline deadline_;
    OpenedInput input_;
    Container container_;
    AVFormatContext* output_ = nullptr;
    Pipe pipes_[2];
    int pipeCount_ = 0;
    AVFrame* frame_ = nullptr;
    AVFrame* filtered_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVPacket* encoded_ = nullptr;
    bool outputTouched_ = false;
    ProgressReporter reporter_;
    int64_t startMicros_ = 0;
    int64_t videoFrames_ = 0;
    double lastQuality_ = 0;
    double writtenSeconds_ = 0;
    int64_t inputReachedMicros_ = 0;
    std::vector<int64_t> packetsPerStream_;
};

std::string avErrorText(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = "";
    av_strerror(code, buf, sizeof buf);
    return buf;
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

int bestStream(AVFormatContext* ctx, AVMediaType type) {
    int best = -1;
    int64_t bestScore = -1;
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        const AVStream* st = ctx->streams[i];
        if (st->codecpar->codec_type != type) continue;
        if (st->disposition & AV_DISPOSITION_ATTACHED_PIC) continue;
        if (!avcodec_find_decoder(st->codecpar->codec_id)) continue;
        if (type == AVMEDIA_TYPE_VIDEO && (st->codecpar->width <= 0 || st->codecpar->height <= 0))
            continue;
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

}  // namespace

int Transcoder::run() {
    try {
        openAndDescribe();
        if (settings_.outputPath.empty()) return 0;  // a probe: describe and stop
        chooseOutput();
        openOutputFile();
        convert();
        guardOutputFile({});  // finished: the file is the user's now
        return 0;
    } catch (const Failure& f) {
        removeOutput();
        writeError(f.text);
        return 1;
    } catch (const std::exception&) {
        // Out of memory and the like: still a clean failure, never an abort.
        removeOutput();
        writeError("the conversion ran out of resources");
        return 1;
    }
}

// Name resolution for a network entry blocks where no interrupt reaches it;
// the alarm is the last word on how long opening may take. Nothing has
// been written yet, so ending at once leaves nothing behind.
static void onOpenTimeout(int) {
    static const char text[] = "error: the input did not open in time\r\n";
    ssize_t ignored = ::write(STDOUT_FILENO, text, sizeof text - 1);
    (void)ignored;
    _exit(1);
}

void Transcoder::openAndDescribe() {
    if (!settings_.haveInput) throw Failure{"no input given"};
    std::string reason;
    std::signal(SIGALRM, onOpenTimeout);
    ::alarm(kOpenAlarmSeconds);
    const bool opened = openInput(settings_.inputPath, settings_.inputFormat, deadline_, input_, reason);
    ::alarm(0);
    std::signal(SIGALRM, SIG_DFL);
    if (!opened) throw Failure{reason};
    // One write, so the description arrives in one piece.
    writeText(describeInput(input_.context));
}

void Transcoder::chooseOutput() {
    if (!chooseContainer(settings_.outputFormat, settings_.outputPath, container_))
        throw Failure{"Unknown format of the output"};
    const std::string inputPath = stripTolerantPrefix(settings_.inputPath);
    if (sameFile(inputPath, settings_.outputPath))
        throw Failure{"the output would overwrite the input"};
    if (!settings_.overwrite && fileExists(settings_.outputPath))
        throw Failure{"the output exists (add -y to replace it)"};

    AVFormatContext* in = input_.context;
    const int videoIndex = settings_.noVideo || container_.audioOnly
                               ? -1 : bestStream(in, AVMEDIA_TYPE_VIDEO);
    const int audioIndex = settings_.noAudio ? -1 : bestStream(in, AVMEDIA_TYPE_AUDIO);
    if (videoIndex < 0 && audioIndex < 0) throw Failure{"nothing to convert"};

    if (avformat_alloc_output_context2(&output_, nullptr, container_.muxer.c_str(), nullptr) < 0 ||
        !output_)
        throw Failure{"Unknown format of the output"};

    std::string videoName, audioName;
    if (videoIndex >= 0) {
        videoName = container_.videoEncoder;
        if (!settings_.videoCodec.empty() && !mapVideoCodec(settings_.videoCodec, videoName))
            throw Failure{"Unsupported codec for video"};
        if (container_.realMedia && videoName != "rv10" && videoName != "rv20") videoName = "rv20";
        const AVCodec* enc = avcodec_find_encoder_by_name(videoName.c_str());
        if (!enc) throw Failure{"Unsupported codec for video"};
        if (avformat_query_codec(output_->oformat, enc->id, FF_COMPLIANCE_NORMAL) == 0)
            videoName = container_.videoEncoder;
    }
    if (audioIndex >= 0) {
        audioName = container_.audioEncoder;
        if (!settings_.audioCodec.empty() && !mapAudioCodec(settings_.audioCodec, audioName))
            throw Failure{"Unsupported codec for audio"};
        if (container_.realMedia && audioName != "ac3" && audioName != "aac") audioName = "ac3";
        const AVCodec* enc = avcodec_find_encoder_by_name(audioName.c_str());
        if (!enc) throw Failure{"Unsupported codec for audio"};
        if (avformat_query_codec(output_->oformat, enc->id, FF_COMPLIANCE_NORMAL) == 0)
            audioName = container_.audioEncoder;
    }
    const bool mayDropOne = input_.tolerant && videoIndex >= 0 && audioIndex >= 0;
    if (videoIndex >= 0) setUpOrDrop(true, videoIndex, videoName, mayDropOne);
    if (audioIndex >= 0) setUpOrDrop(false, audioIndex, audioName, mayDropOne && pipeCount_ > 0);
    if (pipeCount_ == 0) throw Failure{"nothing to convert"};
}

// The tolerant mode converts what can be read: a track whose decoder cannot
// start is left out when the other one can be converted.
void Transcoder::setUpOrDrop(bool video, int index, const std::string& encoderName, bool mayDrop) {
    try {
        if (video)
            setUpVideo(index, encoderName);
        else
            setUpAudio(index, encoderName);
    } catch (const Failure&) {
        Pipe& pipe = pipes_[pipeCount_ - 1];
        if (!mayDrop || pipe.outStream) throw;
        releasePipe(pipe);
        pipe = Pipe{};
        --pipeCount_;
    }
}

AVCodecContext* Transcoder::openDecoder(int index) {
    AVStream* st = input_.context->streams[index];
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    AVCodecContext* dec = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!dec || avcodec_parameters_to_context(dec, st->codecpar) < 0) {
        avcodec_free_context(&dec);
        throw Failure{"cannot decode the input"};
    }
    dec->pkt_timebase = st->time_base;
    dec->framerate = av_guess_frame_rate(input_.context, st, nullptr);
    dec->thread_count = 0;  // as many as the machine has
    // The direct mode must notice damage (so that the tolerant retry means
    // something): checksums on, and decoders report what they would conceal.
    if (!input_.tolerant) {
        dec->err_recognition = AV_EF_CRCCHECK | AV_EF_BITSTREAM | AV_EF_EXPLODE;
        // Frame threads and an exploding decoder trip an assertion inside the
        // 5.1 libraries (a damaged MPEG-4 frame aborts the process), so the
        // direct mode decodes with slice threads only.
        dec->thread_type = FF_THREAD_SLICE;
    }
    if (avcodec_open2(dec, codec, nullptr) < 0) {
        avcodec_free_context(&dec);
        throw Failure{"cannot decode the input"};
    }
    return dec;
}

void Transcoder::setUpVideo(int index, const std::string& encoderName) {
    Pipe& pipe = pipes_[pipeCount_++];
    pipe.video = true;
    pipe.inputIndex = index;
    pipe.decoder = openDecoder(index);
    AVStream* st = input_.context->streams[index];

    const AVCodec* codec = avcodec_find_encoder_by_name(encoderName.c_str());
    if (!codec) throw Failure{"Unsupported codec for video"};

    VideoSource source;
    source.width = pipe.decoder->width;
    source.height = pipe.decoder->height;
    source.pixFmt = pipe.decoder->pix_fmt;
    source.timeBase = st->time_base;
    source.sampleAspect = av_guess_sample_aspect_ratio(input_.context, st, nullptr);
    source.frameRate = av_guess_frame_rate(input_.context, st, nullptr);
    if (!settings_.frameRate.isSet()) {
        const Rational kept = followTimestamps({source.frameRate.num, source.frameRate.den},
                                               measuredFrameRate(input_.context, index));
        source.frameRate = AVRational{kept.num, kept.den};
    }
    VideoPlan plan = planVideo(settings_, source, codec);

    std::string reason;
    if (!buildVideoChain(source, plan, pipe.videoChain, reason)) throw Failure{reason};
    pipe.source = pipe.videoChain.source;
    pipe.sink = pipe.videoChain.sink;

    AVCodecContext* enc = openVideoEncoder(codec, pipe.sink, plan, encoderContext(), true);
    // A rate window the encoder cannot keep: fall back to the plain bitrate.
    if (!enc && (settings_.maxrateK > 0 || settings_.minrateK > 0))
        enc = openVideoEncoder(codec, pipe.sink, plan, encoderContext(), false);
    if (!enc) throw Failure{"cannot set up the video encoder"};
    pipe.encoder = enc;

    pipe.outStream = avformat_new_stream(output_, nullptr);
    if (!pipe.outStream || avcodec_parameters_from_context(pipe.outStream->codecpar, enc) < 0)
        throw Failure{"cannot set up the output"};
    pipe.outStream->time_base = enc->time_base;
    pipe.outStream->avg_frame_rate = plan.frameRate;
    pipe.outStream->r_frame_rate = plan.frameRate;
    pipe.outStream->sample_aspect_ratio = enc->sample_aspect_ratio;
}

void Transcoder::setUpAudio(int index, const std::string& encoderName) {
    Pipe& pipe = pipes_[pipeCount_++];
    pipe.video = false;
    pipe.inputIndex = index;
    pipe.decoder = openDecoder(index);
    AVStream* st = input_.context->streams[index];

    const AVCodec* codec = avcodec_find_encoder_by_name(encoderName.c_str());
    if (!codec) throw Failure{"Unsupported codec for audio"};

    AudioSource source;
    source.sampleRate = pipe.decoder->sample_rate;
    source.sampleFmt = pipe.decoder->sample_fmt;
    av_channel_layout_copy(&source.layout, &pipe.decoder->ch_layout);
    source.timeBase = st->time_base;
    if (source.sampleRate <= 0 || source.sampleFmt == AV_SAMPLE_FMT_NONE) {
        av_channel_layout_uninit(&source.layout);
        throw Failure{"cannot decode the input"};
    }
    AudioPlan plan = planAudio(settings_, source, codec);

    // Some encoders (Vorbis) take only a window of bitrates that depends on
    // rate and channels; their own default is then the nearest safe choice.
    AVCodecContext* enc = openAudioEncoder(codec, plan, encoderContext(), plan.bitrateK);
    if (!enc && plan.bitrateK > 0) enc = openAudioEncoder(codec, plan, encoderContext(), 0);
    if (!enc) {
        av_channel_layout_uninit(&source.layout);
        throw Failure{"cannot set up the audio encoder"};
    }
    pipe.encoder = enc;

    pipe.audioPlan = plan;
    const bool built = buildAudioFilters(pipe, source);
    av_channel_layout_uninit(&source.layout);
    if (!built) throw Failure{"cannot set up the audio filters"};

    pipe.outStream = avformat_new_stream(output_, nullptr);
    if (!pipe.outStream || avcodec_parameters_from_context(pipe.outStream->codecpar, enc) < 0)
        throw Failure{"cannot set up the output"};
    pipe.outStream->time_base = enc->time_base;
}

bool Transcoder::buildAudioFilters(Pipe& pipe, const AudioSource& source) {
    freeAudioChain(pipe.audioChain);
    std::string reason;
    if (!buildAudioChain(source, pipe.audioPlan, pipe.audioChain, reason)) return false;
    pipe.source = pipe.audioChain.source;
    pipe.sink = pipe.audioChain.sink;
    const AVCodec* codec = pipe.encoder->codec;
    if (!(codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) && pipe.encoder->frame_size > 0)
        av_buffersink_set_frame_size(pipe.sink, pipe.encoder->frame_size);
    pipe.audioRate = source.sampleRate;
    pipe.audioFormat = source.sampleFmt;
    av_channel_layout_uninit(&pipe.audioLayout);
    av_channel_layout_copy(&pipe.audioLayout, &source.layout);
    return true;
}

// Audio whose rate, format or channels change midway (joined recordings, or
// a damaged header read as another mode) gets a chain built for it; what
// the old chain still holds is drained first.
void Transcoder::followAudioChange(Pipe& pipe, const AVFrame* frame, int64_t pts) {
    if (frame->sample_rate == pipe.audioRate && frame->format == pipe.audioFormat &&
        av_channel_layout_compare(&frame->ch_layout, &pipe.audioLayout) == 0)
        return;
    if (av_buffersrc_close(pipe.source, pts, AV_BUFFERSRC_FLAG_PUSH) >= 0) pullFiltered(pipe);
    AudioSource source;
    source.sampleRate = frame->sample_rate;
    source.sampleFmt = static_cast<AVSampleFormat>(frame->format);
    av_channel_layout_copy(&source.layout, &frame->ch_layout);
    source.timeBase = input_.context->streams[pipe.inputIndex]->time_base;
    const bool built = source.sampleRate > 0 && buildAudioFilters(pipe, source);
    av_channel_layout_uninit(&source.layout);
    if (!built) throw Failure{"cannot filter the input"};
}

void Transcoder::openOutputFile() {
    av_dict_copy(&output_->metadata, input_.context->metadata, 0);
    if (settings_.bitexact) output_->flags |= AVFMT_FLAG_BITEXACT;
    AVDictionary* options = nullptr;
    if (container_.muxer == "mp3") {
        av_dict_set(&options, "write_id3v1", settings_.id3v1 ? "1" : "0", 0);
        av_dict_set(&options, "id3v2_version", "3", 0);
    }
    if (!(output_->oformat->flags & AVFMT_NOFILE)) {
        int rc = avio_open2(&output_->pb, settings_.outputPath.c_str(), AVIO_FLAG_WRITE, nullptr, nullptr);
        if (rc < 0) {
            av_dict_free(&options);
            throw Failure{"cannot write the output: " + avErrorText(rc)};
        }
        outputTouched_ = true;
        guardOutputFile(settings_.outputPath);
    }
    int rc = avformat_write_header(output_, &options);
    av_dict_free(&options);
    if (rc < 0) throw Failure{"cannot write the output header"};
}

void Transcoder::noteDamage(const char* what) {
    if (!input_.tolerant) throw Failure{std::string("damaged input (") + what + ")"};
}

Progress Transcoder::currentProgress() const {
    Progress p;
    p.hasVideo = false;
    for (int i = 0; i < pipeCount_; ++i)
        if (pipes_[i].video) p.hasVideo = true;
    p.frames = videoFrames_;
    const double elapsed = (av_gettime_relative() - startMicros_) / 1e6;
    p.fps = elapsed > 0.1 ? videoFrames_ / elapsed : 0.0;
    p.quality = lastQuality_;
    p.bytes = 0;
    if (output_ && output_->pb) {
        // Some muxers seek back to finish their header: the size is the
        // furthest point written, not where the writer stands.
        p.bytes = std::max<int64_t>(avio_tell(output_->pb), avio_size(output_->pb));
        if (p.bytes < 0) p.bytes = 0;
    }
    p.seconds = writtenSeconds_;
    return p;
}

void Transcoder::convert() {
    frame_ = av_frame_alloc();
    filtered_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    encoded_ = av_packet_alloc();
    if (!frame_ || !filtered_ || !packet_ || !encoded_) throw Failure{"out of memory"};
    startMicros_ = av_gettime_relative();

    AVFormatContext* in = input_.context;
    int consecutiveErrors = 0;
    for (;;) {
        deadline_.arm(kReadStallMicros);
        int rc = av_read_frame(in, packet_);
        deadline_.disarm();
        if (rc == AVERROR(EAGAIN)) {
            av_usleep(10000);
            continue;
        }
        if (rc == AVERROR_EOF) break;
        if (rc < 0) {
            if (rc == AVERROR_EXIT) throw Failure{"the input stopped delivering data"};
            noteDamage("read");
            // Tolerant: skip what cannot be read, but do not spin on it.
            if (++consecutiveErrors > 100 || (in->pb && avio_feof(in->pb))) break;
            continue;
        }
        consecutiveErrors = 0;
        noteInputReached(packet_);
        Pipe* pipe = nullptr;
        for (int i = 0; i < pipeCount_; ++i)
            if (pipes_[i].inputIndex == packet_->stream_index) pipe = &pipes_[i];
        if (!pipe) {
            av_packet_unref(packet_);
            continue;
        }
        if (packet_->flags & AV_PKT_FLAG_CORRUPT) {
            noteDamage("corrupt packet");
            av_packet_unref(packet_);
            continue;
        }
        handlePacket(*pipe, packet_);
        av_packet_unref(packet_);
        if (!pipe->video) holdPictureAlong(*pipe);
        // Sizes and rates are gathered only when a line is due.
        if (reporter_.due()) reporter_.report(currentProgress());
    }

    // Flush in order: decoders, filters, encoders, then the trailer.
    for (int i = 0; i < pipeCount_; ++i) handlePacket(pipes_[i], nullptr);
    for (int i = 0; i < pipeCount_; ++i) {
        Pipe& pipe = pipes_[i];
        // Closing at the end of the last frame lets the rate filter show
        // that frame for its whole duration.
        int64_t end = pipe.endPts == AV_NOPTS_VALUE ? 0 : pipe.endPts;
        if (pipe.heldPicture) {
            // A held picture lasts as long as the sound.
            int64_t audioEnd = 0;
            for (int j = 0; j < pipeCount_; ++j)
                if (!pipes_[j].video) audioEnd = std::max(audioEnd, endMicros(pipes_[j]));
            const AVRational tb = input_.context->streams[pipe.inputIndex]->time_base;
            end = std::max(end, av_rescale_q(audioEnd, AV_TIME_BASE_Q, tb));
        }
        if (av_buffersrc_close(pipe.source, end, AV_BUFFERSRC_FLAG_PUSH) >= 0) pullFiltered(pipe);
    }
    for (int i = 0; i < pipeCount_; ++i) encodeFrame(pipes_[i], nullptr);

    int64_t encoded = 0;
    for (int i = 0; i < pipeCount_; ++i) encoded += pipes_[i].framesEncoded;
    if (encoded == 0) throw Failure{"nothing to convert"};
    checkNotTruncated();

    if (av_write_trailer(output_) < 0) throw Failure{"cannot finish the output"};
    if (output_->pb) {
        avio_flush(output_->pb);
        if (output_->pb->error < 0) throw Failure{"cannot write the output"};
    }
    reporter_.report(currentProgress());  // the last line, whenever it falls
}

void Transcoder::handlePacket(Pipe& pipe, AVPacket* packet) {
    int rc = avcodec_send_packet(pipe.decoder, packet);
    if (rc < 0 && rc != AVERROR_EOF && rc != AVERROR(EAGAIN)) {
        noteDamage("undecodable data");
        return;
    }
    decodeFrames(pipe);
}

void Transcoder::decodeFrames(Pipe& pipe) {
    for (;;) {
        int rc = avcodec_receive_frame(pipe.decoder, frame_);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
        if (rc < 0) {
            noteDamage("undecodable data");
            return;
        }
        if (frame_->decode_error_flags || (frame_->flags & AV_FRAME_FLAG_CORRUPT)) {
            if (!input_.tolerant) {
                av_frame_unref(frame_);
                noteDamage("undecodable data");
            }
        }
        pushFrame(pipe, frame_);
    }
}

void Transcoder::pushFrame(Pipe& pipe, AVFrame* frame) {
    AVStream* st = input_.context->streams[pipe.inputIndex];
    int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) pts = pipe.nextInputPts;
    if (pts == AV_NOPTS_VALUE) pts = 0;
    // Outputs start at zero like the input's own clock does.
    if (input_.context->start_time != AV_NOPTS_VALUE)
        pts -= av_rescale_q(input_.context->start_time, AV_TIME_BASE_Q, st->time_base);
    frame->pts = pts;
    const int64_t step = pipe.video
        ? av_rescale_q(1, av_inv_q(pipe.encoder->framerate), st->time_base)
        : av_rescale_q(frame->nb_samples, AVRational{1, std::max(frame->sample_rate, 1)}, st->time_base);
    pipe.nextInputPts = frame->best_effort_timestamp != AV_NOPTS_VALUE
                            ? frame->best_effort_timestamp + std::max<int64_t>(step, 1)
                            : (pipe.nextInputPts == AV_NOPTS_VALUE ? 0 : pipe.nextInputPts) + std::max<int64_t>(step, 1);
    if (!pipe.video) followAudioChange(pipe, frame, pts);
    if (pipe.video) {
        if (!pipe.lastPicture) pipe.lastPicture = av_frame_alloc();
        if (pipe.lastPicture) {
            av_frame_unref(pipe.lastPicture);
            av_frame_ref(pipe.lastPicture, frame);
        }
    }
    const int64_t length = frame->pkt_duration > 0 ? frame->pkt_duration : std::max<int64_t>(step, 1);
    if (pipe.endPts == AV_NOPTS_VALUE || pts + length > pipe.endPts) pipe.endPts = pts + length;
    if (av_buffersrc_add_frame_flags(pipe.source, frame, 0) < 0) {
        av_frame_unref(frame);
        throw Failure{"cannot filter the input"};
    }
    pullFiltered(pipe);
}

int64_t Transcoder::endMicros(const Pipe& pipe) const {
    if (pipe.endPts == AV_NOPTS_VALUE) return 0;
    return av_rescale_q(pipe.endPts, input_.context->streams[pipe.inputIndex]->time_base, AV_TIME_BASE_Q);
}

// When the pictures stop while the sound goes on, the last picture (or
// black, when none ever decoded) stays on screen: the output keeps both
// tracks the same length, and its frame count keeps moving, which is what
// the window's stall watchdog watches.
void Transcoder::holdPictureAlong(const Pipe& audio) {
    Pipe* video = nullptr;
    for (int i = 0; i < pipeCount_; ++i)
        if (pipes_[i].video) video = &pipes_[i];
    if (!video) return;
    const int64_t audioEnd = endMicros(audio);
    if (audioEnd - endMicros(*video) < kPictureLagMicros) return;

    AVFrame* still = av_frame_alloc();
    if (!still) throw Failure{"out of memory"};
    if (video->lastPicture && video->lastPicture->buf[0]) {
        av_frame_ref(still, video->lastPicture);
    } else {
        still->format = video->decoder->pix_fmt != AV_PIX_FMT_NONE ? video->decoder->pix_fmt
                                                                  : AV_PIX_FMT_YUV420P;
        still->width = video->decoder->width;
        still->height = video->decoder->height;
        if (av_frame_get_buffer(still, 0) < 0) {
            av_frame_free(&still);
            throw Failure{"out of memory"};
        }
        ptrdiff_t linesizes[4] = {};
        for (int i = 0; i < 4; ++i) linesizes[i] = still->linesize[i];
        av_image_fill_black(still->data, linesizes, static_cast<AVPixelFormat>(still->format),
                            AVCOL_RANGE_MPEG, still->width, still->height);
    }
    const AVRational tb = input_.context->streams[video->inputIndex]->time_base;
    still->pts = av_rescale_q(audioEnd - kPictureLagMicros / 5, AV_TIME_BASE_Q, tb);
    video->endPts = still->pts + 1;
    video->heldPicture = true;
    const int rc = av_buffersrc_add_frame_flags(video->source, still, 0);
    av_frame_free(&still);
    if (rc < 0) throw Failure{"cannot filter the input"};
    pullFiltered(*video);
}

void Transcoder::pullFiltered(Pipe& pipe) {
    for (;;) {
        int rc = av_buffersink_get_frame(pipe.sink, filtered_);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
        if (rc < 0) throw Failure{"cannot filter the input"};
        const AVRational sinkTb = av_buffersink_get_time_base(pipe.sink);
        if (pipe.video) {
            if (filtered_->pts != AV_NOPTS_VALUE)
                filtered_->pts = av_rescale_q(filtered_->pts, sinkTb, pipe.encoder->time_base);
            filtered_->pict_type = AV_PICTURE_TYPE_NONE;
        } else {
            if (pipe.framesEncoded == 0 && pipe.nextAudioPts == 0 && filtered_->pts != AV_NOPTS_VALUE)
                pipe.nextAudioPts = std::max<int64_t>(
                    0, av_rescale_q(filtered_->pts, sinkTb, pipe.encoder->time_base));
            filtered_->pts = pipe.nextAudioPts;
            pipe.nextAudioPts += filtered_->nb_samples;
        }
        encodeFrame(pipe, filtered_);
        av_frame_unref(filtered_);
    }
}

void Transcoder::encodeFrame(Pipe& pipe, AVFrame* frame) {
    int rc = avcodec_send_frame(pipe.encoder, frame);
    if (rc < 0 && rc != AVERROR_EOF) throw Failure{"cannot encode the output"};
    if (frame) {
        ++pipe.framesEncoded;
        if (pipe.video) ++videoFrames_;
    }
    for (;;) {
        rc = avcodec_receive_packet(pipe.encoder, encoded_);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
        if (rc < 0) throw Failure{"cannot encode the output"};
        if (pipe.video) {
            size_t size = 0;
            const uint8_t* stats = av_packet_get_side_data(encoded_, AV_PKT_DATA_QUALITY_STATS, &size);
            if (stats && size >= 4)
                lastQuality_ = (stats[0] | stats[1] << 8 | stats[2] << 16 | stats[3] << 24) /
                               static_cast<double>(FF_QP2LAMBDA);
        }
        int64_t end = (encoded_->pts != AV_NOPTS_VALUE ? encoded_->pts : 0) + encoded_->duration;
        writtenSeconds_ = std::max(writtenSeconds_, end * av_q2d(pipe.encoder->time_base));
        av_packet_rescale_ts(encoded_, pipe.encoder->time_base, pipe.outStream->time_base);
        encoded_->stream_index = pipe.outStream->index;
        rc = av_interleaved_write_frame(output_, encoded_);
        if (rc < 0) throw Failure{"cannot write the output: " + avErrorText(rc)};
    }
}

// How far into the input the demuxer got, over every stream (tracks this
// run leaves out count too: the file's duration is its longest track's).
void Transcoder::noteInputReached(const AVPacket* packet) {
    const AVStream* st = input_.context->streams[packet->stream_index];
    if (packetsPerStream_.size() < input_.context->nb_streams)
        packetsPerStream_.resize(input_.context->nb_streams, 0);
    ++packetsPerStream_[packet->stream_index];
    const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    if (ts == AV_NOPTS_VALUE) return;
    const int64_t end = ts + std::max<int64_t>(packet->duration, 0);
    inputReachedMicros_ = std::max(inputReachedMicros_, av_rescale_q(end, st->time_base, AV_TIME_BASE_Q));
}

void Transcoder::checkNotTruncated() {
    if (input_.tolerant) return;
    const AVFormatContext* in = input_.context;
    const int64_t start = in->start_time != AV_NOPTS_VALUE ? in->start_time : 0;
    const int64_t reached = inputReachedMicros_ - start;
    const bool knownDuration = in->duration != AV_NOPTS_VALUE && in->duration > 0;
    // Well-formed files end within a fraction of a second of what their
    // header declares; a cut-off file stops short of it.
    const int64_t slack = std::max<int64_t>(1000000, in->duration / 20);
    if (knownDuration && reached + slack < in->duration) noteDamage("truncated");
    // Containers that count their video frames up front (AVI) keep the
    // count when the file is cut, while the duration shrinks with it.
    for (unsigned i = 0; i < in->nb_streams && i < packetsPerStream_.size(); ++i) {
        const AVStream* st = in->streams[i];
        const int64_t declared = st->nb_frames;
        if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && declared > 0 &&
            packetsPerStream_[i] + std::max<int64_t>(2, declared / 50) < declared)
            noteDamage("truncated");
    }
}

void Transcoder::removeOutput() {
    if (!outputTouched_) return;
    if (output_ && output_->pb) avio_closep(&output_->pb);
    ::unlink(settings_.outputPath.c_str());
    outputTouched_ = false;
    guardOutputFile({});
}

void Transcoder::releasePipe(Pipe& pipe) {
    avcodec_free_context(&pipe.decoder);
    avcodec_free_context(&pipe.encoder);
    freeVideoChain(pipe.videoChain);
    freeAudioChain(pipe.audioChain);
    av_channel_layout_uninit(&pipe.audioLayout);
    av_frame_free(&pipe.lastPicture);
}

void Transcoder::cleanup() {
    for (int i = 0; i < pipeCount_; ++i) releasePipe(pipes_[i]);
    pipeCount_ = 0;
    av_frame_free(&frame_);
    av_frame_free(&filtered_);
    av_packet_free(&packet_);
    av_packet_free(&encoded_);
    if (output_) {
        if (output_->pb && !(output_->oformat->flags & AVFMT_NOFILE)) avio_closep(&output_->pb);
        avformat_free_context(output_);
        output_ = nullptr;
    }
    if (input_.context) avformat_close_input(&input_.context);
}

int runTranscode(const Settings& settings) {
    Transcoder t(settings);
    return t.run();
}

}  // namespace vtrans
