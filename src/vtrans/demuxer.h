// The input stage: reads the input's packets and hands each selected
// stream's packets to that stream's decoder.
#pragma once

#include <cstdint>
#include <vector>

#include "input.h"
#include "timestamp_guard.h"
#include "stage_items.h"

struct AVFormatContext;

namespace vtrans {

class Demuxer {
public:
    Demuxer(AVFormatContext* input, bool tolerant, Deadline& deadline);

    // Before Run(): where the packets of one input stream go.
    void AddRoute(int inputIndex, PacketQueue& queue, bool sound);
    // Before Run(): the picture stream that hears how far the sound has got.
    void TellPictures(PacketQueue& pictures) { pictures_ = &pictures; }

    void Run();

    // After Run(): whether the input stopped short of what it declares.
    bool EndedEarly() const;

private:
    struct Route {
        int inputIndex;
        PacketQueue* queue;
        bool sound;
    };

    // Throws Failure when the system could not read the input's file.
    void FailIfUnreadable() const;
    void NoteInputReached(const AVPacket& packet);
    void NoteSoundReached(const AVPacket& packet);
    void SoundReaches(int64_t endMicros);
    void TellSoundReached();

    AVFormatContext* input_;
    const bool tolerant_;
    Deadline& deadline_;
    std::vector<Route> routes_;
    PacketQueue* pictures_ = nullptr;
    int64_t inputReachedMicros_ = 0;
    std::vector<int64_t> packetsPerStream_;
    // The sound's reach follows its timestamps as the sound itself will be placed: a damaged
    // timestamp far ahead must not hold the last picture on screen for hours.
    TimestampGuard soundGuard_;
    int64_t heldSoundEndMicros_ = 0;
    int64_t soundReachedMicros_ = AV_NOPTS_VALUE;
    int64_t soundToldMicros_ = AV_NOPTS_VALUE;
};

}  // namespace vtrans
