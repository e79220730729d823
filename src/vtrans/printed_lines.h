// The lines the window program reads: input description, progress, errors.
// Every line is one write(2) to stdout ending in CR LF.
#pragma once

#include <cstdint>
#include <string>

struct AVFormatContext;

namespace vtrans {

void writeText(const std::string& text);  // as is, in one write
void writeLine(const std::string& line);
void writeError(const std::string& text);  // "error: " + text
// A write found the reading end of the output closed: the program that
// started this run has gone, and nobody will ever take its result.
bool readerGone();

// "Input #0, ..." and what follows, kept under the reader's 255-byte chunk.
std::string describeInput(const AVFormatContext* input);

std::string formatFrameRate(double fps);

struct Progress {
    bool hasVideo = false;
    int64_t frames = 0;
    double fps = 0;
    double quality = 0;
    int64_t bytes = 0;
    double seconds = 0;
};

std::string progressLine(const Progress& p);

// "Sound decoded: 6.020 s": how much sound the input gave, by its samples.
std::string soundDecodedLine(double seconds);

// "Source read: picture 40.000 s, sound 39.980 s": how much of the input the conversion read, the
// pictures by their timestamps and the sound by its samples; a part without its track is left out.
// The output check holds the output against it, so a source that ends early is no fault of ours.
std::string sourceReadLine(double pictureSeconds, double soundSeconds);

// "the conversion was interrupted by signal 15": a signal from outside ended the run.
std::string interruptedText(int signal);

// Rate-limits the progress lines to two a second.
class ProgressReporter {
public:
    bool due() const;  // half a second since the last line
    void report(const Progress& p);

private:
    int64_t lastMicros_ = -1;
};

}  // namespace vtrans
