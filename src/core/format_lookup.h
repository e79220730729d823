#pragma once
// Finding an output format from what a person types: the catalogue name, or a short form of it.

#include <string_view>
#include <vector>

#include "core/format_catalogue.h"

namespace core {

struct FormatLookup {
    const FormatEntry* entry = nullptr;  // the one format meant, when there is one
    std::vector<const FormatEntry*> candidates;  // the formats a short form fits, when it fits several
};

// The entry whose name is the text exactly; otherwise, with letter case ignored, the entries that
// have the text as an alias (its letters and digits alone: "h.264" is the alias "h264"), else as
// their key, else as a word of their name (words are the runs of letters and digits: "avc",
// "divx", "quicktime"). The first of these that fits any entry decides: one entry is the answer,
// several are the candidates.
FormatLookup LookUpFormat(std::string_view text);

}  // namespace core
