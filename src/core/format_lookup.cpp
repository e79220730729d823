/*
 * Finds the format a typed text means by trying ever looser matches: exact name, short form, key,
 * then word of a name. The first level that fits anything ends the search, so a loose match never
 * competes with a stricter one. The functions that list and suggest short forms run on the same
 * lookup, so they offer only forms that it resolves to a single entry.
 */
#include "core/format_lookup.h"

#include <algorithm>
#include <functional>
#include <numeric>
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
    // The last word has no separator behind it to end it in the loop.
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

std::vector<std::string> FormsOf(std::string_view forms)
{
    std::vector<std::string> list;
    size_t start = 0;
    while (start < forms.size()) {
        size_t end = forms.find(' ', start);
        if (end == std::string_view::npos) end = forms.size();
        if (end > start) list.emplace_back(forms.substr(start, end - start));
        start = end + 1;
    }
    return list;
}

bool HasShortForm(std::string_view forms, const std::string& wanted)
{
    const std::string compactWanted = Compact(wanted);
    // A text of punctuation alone, such as "---", has nothing left to compare and must not count
    // as a form.
    if (compactWanted.empty()) return false;
    const std::vector<std::string> list = FormsOf(forms);
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& form) { return Compact(form) == compactWanted; });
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
    // Tried on the raw text, before trimming and lower-casing, since names compare exactly.
    if ((found.entry = FindFormatEntry(text))) return found;

    const std::string wanted = LowerAZ(Trim(text));
    if (wanted.empty()) return found;
    const std::function<bool(const FormatEntry&)> tiers[] = {
        [&](const FormatEntry& entry) { return HasShortForm(entry.shortForms, wanted); },
        [&](const FormatEntry& entry) { return LowerAZ(entry.key) == wanted; },
        [&](const FormatEntry& entry) { return HasWord(entry.name, wanted); },
    };
    for (size_t tier = 0; tier < std::size(tiers); ++tier) {
        // The candidates are still empty here, as an earlier level with a match has returned.
        // "h264" is a form of both the AVC and the MKV entry, so it ends with two candidates and
        // no entry.
        for (const FormatEntry& entry : FormatCatalogue)
            if (tiers[tier](entry)) found.candidates.push_back(&entry);
        if (found.candidates.size() == 1) {
            found.entry = found.candidates.front();
            found.candidates.clear();
            if (tier == 0)
                for (const FormatEntry& entry : FormatCatalogue)
                    if (&entry != found.entry && (tiers[1](entry) || tiers[2](entry))) found.others.push_back(&entry);
        }
        if (!found.candidates.empty() || found.entry) return found;
    }
    return found;
}

std::vector<std::string> ShortFormsOf(const FormatEntry& entry)
{
    std::vector<std::string> forms;
    // Looks each form up again and drops those that are shared, such as "h264". The comparison is
    // by address, so the entry has to be the catalogue's own element; a copy would give an empty
    // list.
    for (std::string& form : FormsOf(entry.shortForms))
        if (LookUpFormat(form).entry == &entry) forms.push_back(std::move(form));
    return forms;
}

namespace {

std::size_t EditDistance(const std::string& from, const std::string& to)
{
    std::vector<std::size_t> row(to.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= from.size(); ++i) {
        // Keeps the previous row's value to the upper left, which the single row overwrites as it
        // goes.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= to.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (from[i - 1] == to[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[to.size()];
}

}  // namespace

std::vector<std::string> NearestShortForms(std::string_view text)
{
    const std::string wanted = Compact(text);
    if (wanted.empty()) return {};
    // One typing slip in a short name, two in a longer one; more is a different name.
    const std::size_t farthest = wanted.size() <= 3 ? 1 : 2;
    // One above the limit, so the first form within reach always counts as nearer.
    std::size_t nearest = farthest + 1;
    std::vector<std::string> forms;
    for (const FormatEntry& entry : FormatCatalogue)
        for (const std::string& form : ShortFormsOf(entry)) {
            const std::size_t distance = EditDistance(wanted, Compact(form));
            if (distance > farthest || distance > nearest) continue;
            // A nearer form discards the farther ones, and equals are kept together: for "mp33",
            // "mp4" at distance 2 is collected first, then dropped when "mp3" comes at distance 1.
            if (distance < nearest) forms.clear();
            nearest = distance;
            forms.push_back(form);
        }
    return forms;
}

}  // namespace core
