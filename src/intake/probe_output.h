#pragma once
// The encoder probe's text work: its command, the captured output as lines, whether the encoder
// accepted the input, and the size, rate and duration read out of what it printed.

#include <cstddef>
#include <string>
#include <vector>

#include "core/encoder_command.h"

namespace intake {

// Size, rate and duration as the probe found them; the texts of a new row.
struct ProbeFindings {
    std::string ProbedVideoSize = "0 x 0";
    std::string ProbedFrameRate = "0";
    std::string ProbedDuration;
};

// The probe's start of the encoder: no output options and no output, the path trimmed of blanks at
// both ends and, for the tolerant input mode, prefixed with "DS:\\".
core::EncoderCall ProbeCall(const std::string& encoderPath, const std::string& path, bool viaDirectShow);

// The text of the bytes of one read: everything before the first zero byte.
std::string ChunkText(const char* bytes, std::size_t count);

// Appends the text of one read to the captured lines. The text always begins a new line and is
// split at its CR LF pairs, so a line that a read cut in two stays two lines.
void AppendOutputText(std::vector<std::string>& lines, const std::string& text);

// True when there is output and its first line does not begin with "Input #0,": the encoder could
// not open the input in this mode.
bool ProbeOutputRejected(const std::vector<std::string>& lines);

// Reads the duration, the picture size and the frame rate out of the captured lines.
ProbeFindings ParseProbeOutput(const std::vector<std::string>& lines);

// Blanks removed at both ends.
std::string TrimBlanks(const std::string& text);

}  // namespace intake
