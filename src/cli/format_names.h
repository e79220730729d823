#pragma once
// What the console program says about the formats a user names: the list with each format's short
// forms, which format a short form took, and the nearest names to one that names none.

#include <string>

#include "core/format_lookup.h"

namespace cli {

// --list-formats: per format one line, its name, a tab and its short forms.
std::string FormatListText();

// For a format found by a short form that other formats' names share ("mp4"): which one it took
// and how to name the others; empty when the text meant that format alone.
std::string TakenFormatText(const std::string& option, const std::string& typed, const core::FormatLookup& found);

// Why the text names no single format: the formats it fits, or the nearest names, or the list.
std::string RefusedFormatText(const std::string& option, const std::string& typed, const core::FormatLookup& found);

}  // namespace cli
