#pragma once
// A fixed text that reaches the user with "%1", "%2"... where figures of the moment go ("status 3",
// "4.7 of 40.0 s"): the window translates the fixed text and fills the figures in after, the console
// program and the report fill them into the English.

#include <string>
#include <vector>

namespace core {

struct TextWithFigures {
    std::string text;  // a USER_TEXT, or words put together at run time (no figures then)
    std::vector<std::string> figures;  // for "%1", "%2"... in order

    // The text with each "%N" replaced by its figure; a "%N" without a figure stays as it is.
    std::string Filled() const;
};

// Seconds with one decimal: "4.7".
std::string TenthsOfSeconds(double seconds);

// Whole minutes and seconds, the minutes not wrapped into hours: "30:02", "60:00", "00:05".
std::string MinutesAndSeconds(double seconds);

}  // namespace core
