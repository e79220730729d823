#include "demuxer.h"

#include <algorithm>

#include "failure.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/time.h>
}

namespace vtrans {

namespace {

// A read that makes no progress for this long is a stuck input.
constexpr int64_t ReadStallMicros = 20 * 1000000LL;
// How often the picture stream hears about the sound: far finer than the
// lag that makes it hold a picture.
constexpr int64_t SoundNoteMicros = 500000;

}  // namespace

Demuxer::Demuxer(AVFormatContext* input, bool tolerant, Deadline& deadline)
    : input_(input), tolerant_(tolerant), deadline_(deadline),
      soundGuard_(TimestampLimitsMicros(input->duration != AV_NOPTS_VALUE ? input->duration : 0), Overlap::FollowsOn)
{}

void Demuxer::AddRoute(int inputIndex, PacketQueue& queue, bool sound)
{
    routes_.push_back({inputIndex, &queue, sound});
}

void Demuxer::Run()
{
    PacketPtr packet = NewPacket();
    int consecutiveErrors = 0;
    for (;;) {
        deadline_.Arm(ReadStallMicros);
        int rc = av_read_frame(input_, packet.get());
        // Whatever a demuxer makes of the interrupted read (a packet of what it had, or a wish
        // to be called again, which would grant it the whole limit once more), it is the stall.
        const bool stalled = deadline_.Passed();
        deadline_.Disarm();
        if (deadline_.Stopped()) throw Stopped{};
        if (stalled) rc = AVERROR_EXIT;
        if (rc == AVERROR(EAGAIN)) {
            av_usleep(10000);
            continue;
        }
        // A disk that fails or goes away under the source is no damage of the source: no input
        // mode reads past it, and whatever a demuxer makes of the failed read (an end, a wish for
        // more, bad data), the reader below keeps the system's error.
        if (rc < 0 && rc != AVERROR_EXIT) FailIfUnreadable();
        if (rc == AVERROR_EOF) break;
        if (rc < 0) {
            if (rc == AVERROR_EXIT) throw Failure{"the input stopped delivering data"};
            NoteDamage(tolerant_, "read");
            // Tolerant: skip what cannot be read, but do not spin on it.
            if (++consecutiveErrors > 100 || (input_->pb && avio_feof(input_->pb))) break;
            continue;
        }
        consecutiveErrors = 0;
        NoteInputReached(*packet);
        auto route = std::find_if(routes_.begin(), routes_.end(),
                                  [&](const Route& r) { return r.inputIndex == packet->stream_index; });
        if (route == routes_.end()) {
            av_packet_unref(packet.get());
            continue;
        }
        if (packet->flags & AV_PKT_FLAG_CORRUPT) {
            NoteDamage(tolerant_, "corrupt packet");
            av_packet_unref(packet.get());
            continue;
        }
        if (route->sound) NoteSoundReached(*packet);
        HandOn(*route->queue, PacketItem{std::move(packet)});
        packet = NewPacket();
        if (route->sound && pictures_ &&
            (soundToldMicros_ == AV_NOPTS_VALUE || soundReachedMicros_ - soundToldMicros_ >= SoundNoteMicros))
            TellSoundReached();
    }
    if (const auto last = soundGuard_.Finish()) SoundReaches(heldSoundEndMicros_ + last->shift);
    if (pictures_ && soundReachedMicros_ != AV_NOPTS_VALUE) TellSoundReached();
    for (auto& r : routes_) r.queue->ProducerDone();
}

void Demuxer::FailIfUnreadable() const
{
    const int error = input_->pb ? input_->pb->error : 0;
    if (error < 0 && error != AVERROR_EOF && error != AVERROR_EXIT) throw Failure{ReadFailureText(error)};
}

void Demuxer::TellSoundReached()
{
    soundToldMicros_ = soundReachedMicros_;
    HandOn(*pictures_, PacketItem{nullptr, soundReachedMicros_});
}

// How far into the input the demuxer got, over every stream (tracks this
// run leaves out count too: the file's duration is its longest track's).
void Demuxer::NoteInputReached(const AVPacket& packet)
{
    const AVStream* st = input_->streams[packet.stream_index];
    // Streams may turn up midway.
    if (packetsPerStream_.size() < input_->nb_streams) packetsPerStream_.resize(input_->nb_streams, 0);
    ++packetsPerStream_[static_cast<size_t>(packet.stream_index)];
    const int64_t ts = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
    if (ts == AV_NOPTS_VALUE) return;
    const int64_t end = ts + std::max<int64_t>(packet.duration, 0);
    inputReachedMicros_ = std::max(inputReachedMicros_, av_rescale_q(end, st->time_base, AV_TIME_BASE_Q));
}

// On the outputs' clock, which starts at zero like the input's own does.
void Demuxer::NoteSoundReached(const AVPacket& packet)
{
    const int64_t ts = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
    if (ts == AV_NOPTS_VALUE) return;
    const AVStream* st = input_->streams[packet.stream_index];
    const int64_t origin = input_->start_time != AV_NOPTS_VALUE ? input_->start_time : 0;
    const int64_t start = av_rescale_q(ts, st->time_base, AV_TIME_BASE_Q) - origin;
    const int64_t end =
        av_rescale_q(ts + std::max<int64_t>(packet.duration, 0), st->time_base, AV_TIME_BASE_Q) - origin;
    AdmitThrough(soundGuard_, heldSoundEndMicros_, end, start, end,
                 [this](int64_t releasedEnd, int64_t shift) { SoundReaches(releasedEnd + shift); });
}

void Demuxer::SoundReaches(int64_t endMicros)
{
    soundReachedMicros_ = soundReachedMicros_ == AV_NOPTS_VALUE ? endMicros : std::max(soundReachedMicros_, endMicros);
}

bool Demuxer::EndedEarly() const
{
    const int64_t start = input_->start_time != AV_NOPTS_VALUE ? input_->start_time : 0;
    const int64_t reached = inputReachedMicros_ - start;
    const bool knownDuration = input_->duration != AV_NOPTS_VALUE && input_->duration > 0;
    // Well-formed files end within a fraction of a second of what their
    // header declares; a cut-off file stops short of it.
    const int64_t slack = std::max<int64_t>(1000000, input_->duration / 20);
    if (knownDuration && reached + slack < input_->duration) return true;
    // Containers that count their video frames up front (AVI) keep the
    // count when the file is cut, while the duration shrinks with it.
    for (unsigned i = 0; i < input_->nb_streams && i < packetsPerStream_.size(); ++i) {
        const AVStream* st = input_->streams[i];
        const int64_t declared = st->nb_frames;
        if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && declared > 0 &&
            packetsPerStream_[i] + std::max<int64_t>(2, declared / 50) < declared)
            return true;
    }
    return false;
}

}  // namespace vtrans
