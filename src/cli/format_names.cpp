/*
 * Turns core's format catalogue, and a lookup the caller has already made, into message text;
 * printing is left to the caller. The catalogue list stands on its own, while the other two texts
 * take the lookup's result and open with the option and the typed name.
 */
#include "cli/format_names.h"

namespace cli {

namespace {

std::string JoinedForms(const core::FormatEntry& entry, const char* between)
{
    std::string text;
    for (const std::string& form : core::ShortFormsOf(entry)) text += (text.empty() ? "" : between) + form;
    return text;
}

// A format without short forms gives its full name in quotes, so a name with blanks can still be
// typed as one argument.
std::string FirstFormOf(const core::FormatEntry& entry)
{
    const std::vector<std::string> forms = core::ShortFormsOf(entry);
    return forms.empty() ? "\"" + std::string(entry.name) + "\"" : forms.front();
}

}  // namespace

std::string FormatListText()
{
    std::string text;
    for (const core::FormatEntry& entry : core::FormatCatalogue)
        text += std::string(entry.name) + "\t" + JoinedForms(entry, " ") + "\n";
    return text;
}

std::string TakenFormatText(const std::string& option, const std::string& typed, const core::FormatLookup& found)
{
    if (!found.entry || found.others.empty()) return {};
    // With two others this reads "--format mp4 is A; for B name b, for C name c".
    std::string text = option + " " + typed + " is " + std::string(found.entry->name);
    for (std::size_t i = 0; i < found.others.size(); ++i)
        text += (i == 0 ? "; for " : ", for ") + std::string(found.others[i]->name) + " name " +
            FirstFormOf(*found.others[i]);
    return text;
}

// The order matters: several candidates win over nearest names, and the whole catalogue comes only
// when neither exists.
std::string RefusedFormatText(const std::string& option, const std::string& typed, const core::FormatLookup& found)
{
    std::string text = option + ": \"" + typed + "\" ";
    if (!found.candidates.empty()) {
        text += "fits several formats; name one of them:";
        for (const core::FormatEntry* entry : found.candidates)
            text += "\n  " + FirstFormOf(*entry) + "  " + std::string(entry->name);
        return text;
    }
    const std::vector<std::string> nearest = core::NearestShortForms(typed);
    if (!nearest.empty()) {
        text += "is no format; did you mean ";
        // Three names read "a, b or c"; a single one gets no separator, as i == 0 is tested first.
        for (std::size_t i = 0; i < nearest.size(); ++i)
            text += (i == 0 ? "" : i + 1 == nearest.size() ? " or " : ", ") + nearest[i];
        return text + "? (--list-formats lists them all)";
    }
    text += "is no format; formats and their short forms:";
    for (const core::FormatEntry& entry : core::FormatCatalogue)
        text += "\n  " + std::string(entry.name) + "  " + JoinedForms(entry, ", ");
    return text;
}

}  // namespace cli
