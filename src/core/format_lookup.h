#pragma once
// Finding an output format from what a person types: the catalogue name, or a short form of it.

#include <string>
#include <string_view>
#include <vector>

#include "core/format_catalogue.h"

namespace core {

struct FormatLookup {
    const FormatEntry* entry = nullptr;  // the one format meant, when there is one
    std::vector<const FormatEntry*> candidates;  // the formats a short form fits, when it fits several
    // With an entry found by a short form: the other formats that the text, taken as a key or a
    // word of a name, also fits ("mp4" takes the AVC entry; the other MP4 formats are these).
    std::vector<const FormatEntry*> others;
};

// The entry whose name is the text exactly; otherwise, with letter case ignored, the entries that
// have the text as a short form (its letters and digits alone: "h.264" is the form "h264"), else
// as their key, else as a word of their name (words are the runs of letters and digits: "avc",
// "divx", "quicktime"). The first of these that fits any entry decides: one entry is the answer,
// several are the candidates.
FormatLookup LookUpFormat(std::string_view text);

// The entry's short forms that name it alone, in the catalogue's order: what a user is told to type.
std::vector<std::string> ShortFormsOf(const FormatEntry& entry);

// For a text that names no format: the short forms closest to it in edit distance ("mp33" gives
// mp3), none when every form is far from it.
std::vector<std::string> NearestShortForms(std::string_view text);

}  // namespace core
