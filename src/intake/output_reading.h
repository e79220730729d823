#pragma once
// Reading a finished output back with the media information component, to tell whether it is whole.

#include <string>

#include "core/output_check.h"

namespace intake {

// What the MediaInfo library finds in the file: its tracks and its length. A file it cannot open
// or make sense of is not opened.
core::MediaSummary ReadMediaSummary(const std::string& path);

// Reads the source and the output and judges the output against the format (the "Output" column's key)
// and against what the encoder said it read of the source (when it said nothing, the source's own
// figures are the measure).
core::OutputCheck CheckOutput(const std::string& sourcePath, const std::string& outputPath,
                              const std::string& formatKey, const core::SourceRead& read = {});

}  // namespace intake
