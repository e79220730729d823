#include "muxer.h"

#include <algorithm>

#include "failure.h"
#include "fatal_guard.h"
#include "os.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace vtrans {

Muxer::~Muxer()
{
    if (!output_) return;
    if (output_->pb && !(output_->oformat->flags & AVFMT_NOFILE)) avio_closep(&output_->pb);
    avformat_free_context(output_);
}

void Muxer::Allocate(const Container& container)
{
    container_ = container;
    if (avformat_alloc_output_context2(&output_, nullptr, container.muxer.c_str(), nullptr) < 0 || !output_)
        throw Failure{"Unknown format of the output"};
}

void Muxer::Open(const AVFormatContext* input)
{
    av_dict_copy(&output_->metadata, input->metadata, 0);
    // MP4 files have no author field and would drop it; players show the artist in its place, as
    // QuickTime files store the author themselves.
    if (container_.muxer == "mp4" || container_.muxer == "ipod") {
        const AVDictionaryEntry* author = av_dict_get(output_->metadata, "author", nullptr, 0);
        if (author && !av_dict_get(output_->metadata, "artist", nullptr, 0))
            av_dict_set(&output_->metadata, "artist", author->value, 0);
    }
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
            throw Failure{WriteFailureText(rc)};
        }
        outputTouched_ = true;
        GuardOutputFile(settings_.outputPath);
    }
    int rc = avformat_write_header(output_, &options);
    av_dict_free(&options);
    if (rc < 0) FailWrite(rc);
}

void Muxer::Run(EncodedQueue& in, ProgressBoard& board)
{
    while (auto packet = in.Pop()) {
        int rc = av_interleaved_write_frame(output_, packet->get());
        if (rc < 0) FailWrite(rc);
        if (output_->pb)
            board.bytes.store(std::max(board.bytes.load(std::memory_order_relaxed), avio_tell(output_->pb)),
                              std::memory_order_relaxed);
    }
    if (in.Stopped()) throw Stopped{};
}

void Muxer::Finish()
{
    if (const int rc = av_write_trailer(output_); rc < 0) FailWrite(rc);
    if (output_->pb) {
        avio_flush(output_->pb);
        if (output_->pb->error < 0) FailWrite(output_->pb->error);
        finalBytes_ = BytesWritten();
        // Some file systems report a full disk or quota only when the file is closed
        // (network ones above all): the output is not whole until the close succeeded.
        if (const int rc = avio_closep(&output_->pb); rc < 0) FailWrite(rc);
    }
    GuardOutputFile({});  // finished: the file is the user's now
}

void Muxer::FailWrite(int code) const
{
    // The writer keeps the system's error; what the muxer returns may be its own.
    const int cause = output_ && output_->pb && output_->pb->error < 0 ? output_->pb->error : code;
    throw Failure{WriteFailureText(cause)};
}

int64_t Muxer::BytesWritten() const
{
    if (!output_ || !output_->pb) return finalBytes_;
    return std::max<int64_t>({avio_tell(output_->pb), avio_size(output_->pb), 0});
}

void Muxer::RemoveOutput()
{
    if (!outputTouched_) return;
    if (output_ && output_->pb) avio_closep(&output_->pb);
    os::RemoveFile(settings_.outputPath.c_str());
    outputTouched_ = false;
    GuardOutputFile({});
}

}  // namespace vtrans
