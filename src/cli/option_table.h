#pragma once
// Every option of the console program as one row: how it is spelt, what it takes, what --help says
// of it and what the shell completion offers for its value. The parser, --help and the completion
// scripts all read this table, so a row added here is known to all three.

#include <string>
#include <vector>

#include "cli/cli_options.h"

namespace cli {

// The sections of --help, in its order.
enum class OptionGroup { Format, Output, Running, Information };

// What a value is, for the shell's completion.
enum class ValueKind {
    None,  // a flag
    Word,  // anything: nothing to offer
    Format,  // a format's short form
    Folder,
    File,
    OneOf,  // one of the row's words
};

struct OptionRow {
    const char* name;  // "--format"
    const char* shortName;  // "-f", or nullptr
    const char* valueName;  // "NAME" in --help; nullptr for a flag
    OptionGroup group;
    ValueKind value;
    // --help's text: its first line beside the option, the rest below it.
    std::string help;
    // Takes the option into the options; value is empty for a flag. Returns what is wrong with the
    // value, or nothing.
    std::string (*take)(CliOptions& options, const std::string& option, const std::string& value);
    const char* words = nullptr;  // OneOf: the values, blank-separated
};

// The rows in --help's order; the setting options of ChoicePanel::Settings among them.
const std::vector<OptionRow>& OptionTable();

// The row spelt so (long or short name), or nullptr.
const OptionRow* FindOption(const std::string& spelling);

}  // namespace cli
