#pragma once
// The encoder probe's text work: its command, whether the encoder accepted the input, and the
// size, rate and duration read out of what it printed.

#include <string>
#include <vector>

#include "core/encoder_command.h"

namespace intake {

// Size, rate and duration as the probe found them; the texts of a new row.
struct ProbeFindings {
    std::string probedVideoSize = "0 x 0";
    std::string probedFrameRate = "0";
    std::string probedDuration;
};

// The probe's start of the encoder: no output options and no output, the path trimmed of blanks at
// both ends and, for the tolerant input mode, prefixed with "DS:\\".
core::EncoderCall ProbeCall(const std::string& encoderPath, const std::string& path, bool tolerantInput);

// True when there is output and its first line does not begin with "Input #0,": the encoder could
// not open the input in this mode.
bool ProbeOutputRejected(const std::vector<std::string>& lines);

// What the output so far says of the input: its whole lines and the start of the next one.
enum class Opening { Undecided, Accepted, Rejected };
// Decided once the first line is whole, or once its start can no longer become "Input #0,".
// Undecided before any output, and while the first line is a shorter start of "Input #0,".
Opening OpeningOf(const std::vector<std::string>& lines, const std::string& unfinished);

// Reads the duration, the picture size and the frame rate out of the captured lines.
ProbeFindings ParseProbeOutput(const std::vector<std::string>& lines);

// Blanks removed at both ends.
std::string TrimBlanks(const std::string& text);

}  // namespace intake
