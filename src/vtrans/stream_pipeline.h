// The encoder's map: every stage of a run, the queues between them, and how a run ends.
//
//   demuxer --packets(8)--> decoder --frames--> filter chain --filtered--> encoder --+
//      (one each per selected stream: a StreamPipeline)                              |
//   muxer <------------------------ encoded(32, shared by every stream) -------------+
//
// Stages: the demuxer reads the input and routes each selected stream's packets; per stream the
// decoder, the filter chain (VideoFilterStage or AudioFilterStage) and the encoder; the muxer
// interleaves every stream's packets into the output. Each stage runs on a thread of its own
// (StageThreads); the transcoder's own thread only supervises (interrupts, a gone reader, progress).
//
// Queues (BoundedQueue): frames and filtered hold 2 pictures, or 32 sound frames. A full queue
// holds its producer back and an empty one its consumer, so the slowest stage sets the pace and
// memory stays bounded. The sides wake each other in bursts: a consumer once a quarter of the
// queue is there, a producer once half of it is free, never for every item.
//
// The only channel between streams: the demuxer tells the picture stream how far the sound has got,
// as a packet-less item in the pictures' packet queue (see Transcoder::convert).
//
// Ending: the end of input travels down as ProducerDone(); a queue ends for its consumer once its
// last producer is done and it is drained, and the encoded queue once every encoder is done; once
// every stage has ended the transcoder has the muxer write the trailer. The first failure of any stage (RunControl::fail) is the one
// reported, and it stops every queue at once, waking every stage that waits; a stage that finds its
// queue stopped ends quietly. No stage outlives its run: StageThreads stops and joins what is left.
#pragma once

#include <memory>

#include "audio_filter_stage.h"
#include "decoder_stage.h"
#include "encoder_stage.h"
#include "progress_board.h"
#include "stage_threads.h"
#include "stream_setup.h"
#include "video_filter_stage.h"

namespace vtrans {

class StreamPipeline {
public:
    explicit StreamPipeline(std::unique_ptr<StreamParts> parts);

    StreamParts& Parts() { return *parts_; }
    // Where the input hands this stream's packets.
    PacketQueue& Packets() { return packets_; }

    // Once the output's header is written.
    void Start(StageThreads& threads, RunControl& control, bool tolerant, int64_t inputStartMicros,
               EncodedQueue& encoded, ProgressBoard& board);
    // Once every stage has ended.
    int64_t FramesEncoded() const { return encoder_ ? encoder_->FramesEncoded() : 0; }
    double SoundDecodedSeconds() const { return decoder_ && !parts_->video ? decoder_->SoundSeconds() : 0; }
    double PictureReadSeconds() const
    {
        return videoFilter_ ? static_cast<double>(videoFilter_->ReadMicros()) / 1e6 : 0;
    }

private:
    std::unique_ptr<StreamParts> parts_;
    PacketQueue packets_;
    FrameQueue frames_;
    FilteredQueue filtered_;
    std::unique_ptr<DecoderStage> decoder_;
    std::unique_ptr<VideoFilterStage> videoFilter_;
    std::unique_ptr<AudioFilterStage> audioFilter_;
    std::unique_ptr<EncoderStage> encoder_;
};

}  // namespace vtrans
