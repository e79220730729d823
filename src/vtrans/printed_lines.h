// The lines the window program reads: input description, progress, errors.
// Every line is one write(2) to stdout ending in CR LF.
#pragma once

#include <cstdint>
#include <string>

struct AVFormatContext;

namespace vtrans {

void WriteText(const std::string& text);  // as is, in one write
void WriteLine(const std::string& line);
void WriteError(const std::string& text);  // "error: " + text
// A write found the reading end of the output closed: the program that
// started this run has gone, and nobody will ever take its result.
bool ReaderGone();

// "Input #0, ..." and what follows, kept under the reader's 255-byte chunk.
std::string DescribeInput(const AVFormatContext* input);

std::string FormatFrameRate(double fps);

struct Progress {
    bool hasVideo = false;
    int64_t frames = 0;
    double fps = 0;
    double quality = 0;
    int64_t bytes = 0;
    double seconds = 0;
};

std::string ProgressLine(const Progress& p);

// "Sound decoded: 6.020 s": how much sound the input gave, by its samples.
std::string SoundDecodedLine(double seconds);

// "Source read: picture 40.000 s, sound 39.980 s": how much of the input the conversion read, the
// pictures by their timestamps and the sound by its samples; a part without its track is left out.
// The output check holds the output against it, so a source that ends early is no fault of ours.
std::string SourceReadLine(double pictureSeconds, double soundSeconds);

// "the conversion was interrupted by signal 15": a signal from outside ended the run.
std::string InterruptedText(int signal);

// Rate-limits the progress lines to two a second.
class ProgressReporter {
public:
    bool Due() const;  // half a second since the last line
    void Report(const Progress& p);

private:
    int64_t lastMicros_ = -1;
};

}  // namespace vtrans
