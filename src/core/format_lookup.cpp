#include "core/format_lookup.h"

#include <functional>
#include <string>

#include "core/text_rules.h"

namespace core {

namespace {

bool IsWordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Splits at every character that is not a letter or digit (blanks, for the alias lists).
std::vector<std::string> LowerWordsOf(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (IsWordCharacter(c)) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(LowerAZ(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(LowerAZ(word));
    return words;
}

bool HasWord(std::string_view text, const std::string& wanted)
{
    for (const std::string& word : LowerWordsOf(text))
        if (word == wanted) return true;
    return false;
}

}  // namespace

FormatLookup LookUpFormat(std::string_view text)
{
    FormatLookup found;
    if ((found.entry = FindFormatEntry(text))) return found;

    const std::string wanted = LowerAZ(Trim(text));
    if (wanted.empty()) return found;
    const std::function<bool(const FormatEntry&)> tiers[] = {
        [&](const FormatEntry& entry) { return HasWord(entry.aliases, wanted); },
        [&](const FormatEntry& entry) { return LowerAZ(entry.key) == wanted; },
        [&](const FormatEntry& entry) { return HasWord(entry.name, wanted); },
    };
    for (const auto& fits : tiers) {
        for (const FormatEntry& entry : FormatCatalogue)
            if (fits(entry)) found.candidates.push_back(&entry);
        if (found.candidates.size() == 1) {
            found.entry = found.candidates.front();
            found.candidates.clear();
        }
        if (!found.candidates.empty() || found.entry) return found;
    }
    return found;
}

}  // namespace core
