/*
 * Turns an encoder's progress into a time left that can be shown. The duration text becomes
 * seconds, EstimateTimeLeft divides the media still to do by the speed so far, and two formatters
 * write the results. An empty optional stands for an unknown length or estimate.
 */
#include "core/time_left.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "core/encoder_output.h"

namespace core {

std::optional<double> DurationSecondsOf(const std::string& durationText)
{
    std::vector<std::string> fields;
    std::stringstream parts(TrimBlanks(durationText));
    for (std::string field; std::getline(parts, field, ':');) fields.push_back(field);
    if (fields.size() < 2 || fields.size() > 3) return std::nullopt;
    double seconds = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& field = fields[i];
        const bool last = i + 1 == fields.size();
        // strtod alone would also take signs, exponents and "inf", so the characters are checked
        // first; a point may stand only in the seconds.
        if (field.empty() || field.find_first_not_of(last ? "0123456789." : "0123456789") != std::string::npos)
            return std::nullopt;
        char* end = nullptr;
        const double value = std::strtod(field.c_str(), &end);
        // A second point, as in "1.2.3", stops strtod early and is caught here. Only the first
        // field may reach 60: "75:30" gives 4530.
        if (*end != '\0' || (i > 0 && value >= 60)) return std::nullopt;
        seconds = seconds * 60 + value;
    }
    if (!(seconds > 0)) return std::nullopt;
    return seconds;
}

std::optional<TimeLeft> EstimateTimeLeft(double encoderSeconds, double wallSeconds,
                                         std::optional<double> durationSeconds)
{
    if (!durationSeconds || !(*durationSeconds > 0) || !(encoderSeconds > 0) || !(wallSeconds > 0)) return std::nullopt;
    TimeLeft estimate;
    estimate.speed = encoderSeconds / wallSeconds;
    // With 10 of 40 seconds encoded in 4, the speed is 2.5 and 30 / 2.5 leaves 12.
    estimate.secondsLeft = std::max(0.0, *durationSeconds - encoderSeconds) / estimate.speed;
    return estimate;
}

std::string ClockText(double seconds)
{
    // Rounded before the form is chosen, so 3599.5 shows as "1:00:00".
    const long long whole = seconds > 0 ? static_cast<long long>(std::ceil(seconds)) : 0;
    char text[48];
    if (whole < 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

std::string SpeedText(double speed)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.1fx", speed);
    return text;
}

}  // namespace core
