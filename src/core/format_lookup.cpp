#include "core/format_lookup.h"

#include <functional>
#include <string>

#include "core/text_rules.h"

namespace core {

namespace {

bool IsWordCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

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

// The letters and digits alone, lower-cased: "H.264" and "h264", "MKV HEVC" and "mkv-hevc" are one.
std::string Compact(std::string_view text)
{
    std::string compact;
    for (char c : text)
        if (IsWordCharacter(c)) compact += c;
    return LowerAZ(compact);
}

bool HasAlias(std::string_view aliases, const std::string& wanted)
{
    const std::string compactWanted = Compact(wanted);
    if (compactWanted.empty()) return false;
    size_t start = 0;
    while (start < aliases.size()) {
        size_t end = aliases.find(' ', start);
        if (end == std::string_view::npos) end = aliases.size();
        if (Compact(aliases.substr(start, end - start)) == compactWanted) return true;
        start = end + 1;
    }
    return false;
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
        [&](const FormatEntry& entry) { return HasAlias(entry.aliases, wanted); },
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
