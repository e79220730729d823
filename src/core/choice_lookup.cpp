/*
 * Tries three tests on the whole list, from strict to loose, and lets the first one that fits
 * anything decide. One fit gives an index, several give candidates, and neither means that nothing
 * fitted.
 */
#include "core/choice_lookup.h"

#include <functional>

#include "core/text_rules.h"

namespace core {

namespace {

std::string Folded(std::string_view text) { return LowerAZ(WithoutBlanks(Trim(text))); }

// The item without a trailing "(...)" or "[...]" note.
std::string WithoutNote(std::string_view item)
{
    const size_t note = item.find_first_of("([");
    return Folded(note == std::string_view::npos ? item : item.substr(0, note));
}

// The item's leading number ("384" of "384  Kbps", "29.97" of "29.97 fps [NTSC]").
bool LeadingNumber(std::string_view item, double& value)
{
    const std::string trimmed = Trim(item);
    const size_t end = trimmed.find_first_not_of("0123456789.");
    // When the item is nothing but digits and dots, end is npos and substr takes all of it.
    return ReadNumber(std::string_view(trimmed).substr(0, end), value);
}

}  // namespace

ChoiceLookup LookUpChoice(const std::vector<std::string>& items, std::string_view text)
{
    const std::string wanted = Folded(text);
    double wantedNumber = 0;
    const bool bareNumber = ReadNumber(Trim(text), wantedNumber);
    const std::function<bool(const std::string&)> tiers[] = {
        [&](const std::string& item) { return Folded(item) == wanted; },
        [&](const std::string& item) { return WithoutNote(item) == wanted; },
        [&](const std::string& item) {
            double number = 0;
            // Both sides are read by ReadNumber, so "25" and "25.0 fps" give equal values.
            return bareNumber && LeadingNumber(item, number) && number == wantedNumber;
        },
    };
    ChoiceLookup found;
    // Without this, blank input would match an item that is empty or only a note.
    if (wanted.empty()) return found;
    for (const auto& fits : tiers) {
        std::vector<std::size_t> fitting;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (fits(items[i])) fitting.push_back(i);
        if (fitting.size() == 1) {
            // A choice list holds dozens of items, far below int's range.
            found.index = static_cast<int>(fitting.front());
            return found;
        }
        // Several fits end the search, so a looser test cannot settle what a stricter one left
        // open.
        if (!fitting.empty()) {
            for (std::size_t i : fitting) found.candidates.push_back(items[i]);
            return found;
        }
    }
    return found;
}

}  // namespace core
