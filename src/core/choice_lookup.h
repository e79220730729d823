#pragma once
// Finding a selector's item from what a person types.

#include <string>
#include <string_view>
#include <vector>

namespace core {

struct ChoiceLookup {
    int index = -1;  // the item meant, when exactly one fits
    std::vector<std::string> candidates;  // the items that fit, when several do
};

// The item that the text names, with letter case and blanks ignored ("384 kbps" finds
// "384  Kbps", "640x480" finds "640 x 480"). Failing that, an item that the text names without
// its bracketed note ("320x240" finds "320 x 240 (VGA)", "4:3" finds "4:3   (Standard)"), or a
// bare number that equals the item's leading number ("384", "25" for "25.0 fps").
ChoiceLookup LookUpChoice(const std::vector<std::string>& items, std::string_view text);

}  // namespace core
