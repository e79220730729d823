// The output stage: the output file, its header, the packets of every
// stream interleaved into it, its trailer; and its removal when the run
// fails.
#pragma once

#include <cstdint>
#include <string>

#include "containers.h"
#include "progress_board.h"
#include "settings.h"
#include "stage_items.h"

struct AVFormatContext;

namespace vtrans {

class Muxer {
public:
    explicit Muxer(const Settings& settings) : settings_(settings) {}
    ~Muxer();
    Muxer(const Muxer&) = delete;
    Muxer& operator=(const Muxer&) = delete;

    // Throws Failure when the container has no muxer.
    void Allocate(const Container& container);
    AVFormatContext* Context() const { return output_; }

    // Creates the file and writes the header, once every stream is added.
    void Open(const AVFormatContext* input);
    // The stage: writes packets until every encoder is done.
    void Run(EncodedQueue& in, ProgressBoard& board);
    // Writes the trailer and closes the file; throws Failure when any of it
    // could not be written.
    void Finish();
    // The furthest point written: some muxers seek back to finish their
    // header, so where the writer stands is not the size. After Finish():
    // the file's size.
    int64_t BytesWritten() const;
    // After a failure: the partial output goes.
    void RemoveOutput();

private:
    [[noreturn]] void FailWrite(int code) const;

    const Settings& settings_;
    Container container_;
    AVFormatContext* output_ = nullptr;
    bool outputTouched_ = false;
    int64_t finalBytes_ = 0;
};

}  // namespace vtrans
