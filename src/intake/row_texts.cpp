/*
 * Turns the values measured in a media file into the texts of a job list row.
 */
#include "intake/row_texts.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

#include "core/job_list.h"

namespace intake {

std::string VideoSizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

std::string RoundedFrameRateText(double frameRate)
{
    // A NaN, infinite or negative rate reads "0", as an unknown rate does.
    if (!std::isfinite(frameRate) || frameRate < 0) return "0";
    // nearbyint follows the thread's rounding mode, so the mode is set for this one call and then
    // put back for other code.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);  // ties to even
    const double rounded = std::nearbyint(frameRate);
    std::fesetround(previous);
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", rounded);
    return text;
}

std::string HourFormDuration(const std::string& componentDuration)
{
    // Five characters mean "mm:ss": "04:10" becomes "00:04:10", while "01:02:03" has eight and
    // passes unchanged.
    return componentDuration.size() == 5 ? "00:" + componentDuration : componentDuration;
}

std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> JobSubItems(const MeasuredFile& file, const std::string& formatKey)
{
    // Sized for every column, so those not assigned below stay empty.
    std::vector<std::string> subItems(core::JobSubItemCount);
    subItems[core::VideoSizeColumn] = file.videoSize;
    subItems[core::FrameRateColumn] = file.frameRate;
    subItems[core::DurationColumn] = file.duration;
    subItems[core::OutputColumn] = formatKey;
    return subItems;
}

}  // namespace intake
