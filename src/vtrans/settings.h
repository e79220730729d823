// Everything the command line asks of one run, as plain values.
#pragma once

#include <string>

namespace vtrans {

struct Rational {
    int num = 0;
    int den = 1;
    bool IsSet() const { return num > 0 && den > 0; }
};

struct Settings {
    bool frontEnd = false;  // -@ : terse lines for the window program
    bool overwrite = false;  // -y
    std::string inputFormat;  // -f before -i
    std::string inputPath;  // -i (may carry the tolerant prefix)
    bool haveInput = false;
    std::string outputFormat;  // -f after -i
    std::string outputPath;  // last free argument after -i
    std::string videoCodec;  // legacy name as given; empty = container default
    std::string audioCodec;
    bool videoCodecGiven = false;
    bool audioCodecGiven = false;
    long videoBitrateK = 0;  // kbit/s; 0 = encoder default
    long audioBitrateK = 0;
    long maxrateK = 0;
    long minrateK = -1;  // -1 = unset (0 is a real value)
    long bufsizeKiB = 0;
    Rational frameRate;  // unset = keep the source rate
    int width = 0, height = 0;  // 0 = keep the source size
    int padTop = 0, padBottom = 0, padLeft = 0, padRight = 0;
    Rational aspect;  // display aspect ratio; unset = keep
    int sampleRate = 0;  // 0 = keep the source rate
    int channels = 0;  // 0 = keep
    bool noAudio = false;
    bool noVideo = false;
    double volFactor = 50;  // 50 = unchanged
    int gop = -1;
    int qscale = -1;
    int coder = -1;
    double crf = -1;  // constant quality level; -1 = unset
    std::string preset;  // the encoder's own speed preset (x264, x265, SVT-AV1)
    int cpuUsed = -1;  // the encoder's speed for libvpx and libaom; -1 = unset
    std::string deadline;  // libvpx's speed class: "good" or "realtime"
    int threads = 0;  // -threads: the threads the run's codecs and filters may use; 0 = their own choice
    bool bitexact = false;
    bool id3v1 = false;
    bool id3v2 = false;
    // Still mode: one picture, framed as the conversion to the output above would frame it, is
    // written here instead of the output.
    std::string stillPath;  // -still
    double stillSeconds = 0;  // -ss: where the picture is taken, from the input's start
};

}  // namespace vtrans
