#pragma once
// The job list's texts for what the media information component found.

#include <string>
#include <vector>

#include "intake/intake_host.h"

namespace intake {

// "640 x 480"; "0 x 0" when the component found no picture.
std::string VideoSizeText(int width, int height);

// The rate rounded to a whole number, a half to the even neighbour: 29.97 gives "30", 12.5 "12".
std::string RoundedFrameRateText(double frameRate);

// The component's "mm:ss" widened to "hh:mm:ss"; other texts stay as they are.
std::string HourFormDuration(const std::string& componentDuration);

// A new job's texts after its file name, in the job list's column order: the measured values, the
// format's key, and nothing yet for progress and frames.
std::vector<std::string> JobSubItems(const MeasuredFile& file, const std::string& formatKey);

// The path without its folder.
std::string FileNameOf(const std::string& path);

}  // namespace intake
