/*
 * Turns seconds into short display texts and puts ready-made figures into the numbered places of a
 * fixed text.
 */
#include "core/text_with_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace core {

std::string TextWithFigures::Filled() const
{
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only one digit is read, so "%12" is figure 1 followed by "2".
        const bool marker = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
        const std::size_t figure = marker ? static_cast<std::size_t>(text[i + 1] - '1') : figures.size();
        if (figure < figures.size()) {
            // The figure is not scanned again, so a "%1" inside it stays.
            filled += figures[figure];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

std::string TenthsOfSeconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0);
    return text;
}

std::string MinutesAndSeconds(double seconds)
{
    // Fractions are cut, not rounded: 1802.9 gives "30:02".
    const long long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
    return text;
}

}  // namespace core
