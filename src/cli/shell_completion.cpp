/*
 * Builds the bash and zsh completion scripts as text by walking OptionTable(), so a row added
 * there reaches both. For bash, each row's value kind becomes a COMPREPLY command, rows with the
 * same command share one case branch, and the branches are set into a fixed function. For zsh,
 * each row becomes one quoted argument of _arguments. A new ValueKind needs a case in both halves.
 */
#include "cli/shell_completion.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "cli/option_table.h"
#include "core/format_lookup.h"

namespace cli {

namespace {

// A row with the names -o and --output gives "-o|--output", a bash case pattern that matches
// either. A null shortName leaves the name alone.
std::string Spellings(const OptionRow& row)
{
    return row.shortName ? std::string(row.shortName) + "|" + row.name : std::string(row.name);
}

std::string FormatWords()
{
    std::string words;
    for (const core::FormatEntry& entry : core::FormatCatalogue)
        for (const std::string& form : core::ShortFormsOf(entry)) words += (words.empty() ? "" : " ") + form;
    return words;
}

// What completes the value of the row's option; empty for a flag.
std::string BashValueOffer(const OptionRow& row)
{
    switch (row.value) {
    case ValueKind::None: return {};
    case ValueKind::Word: return "COMPREPLY=()";  // a value of its own: nothing to offer, and not a file either
    case ValueKind::Format: return "COMPREPLY=($(compgen -W \"" + FormatWords() + "\" -- \"$cur\"))";
    case ValueKind::Folder: return "COMPREPLY=($(compgen -d -- \"$cur\"))";
    case ValueKind::File: return "COMPREPLY=($(compgen -f -- \"$cur\"))";
    case ValueKind::OneOf:
        return "COMPREPLY=($(compgen -W \"" + std::string(row.words ? row.words : "") + "\" -- \"$cur\"))";
    }
    return {};
}

// One case branch per kind of value, naming every option that takes one, in the table's order.
std::string BashValueBranches()
{
    // Searched by the offer's text. Two rows of kind File, say -i|--input and --list, end as the
    // one pattern "-i|--input|--list" over a single compgen -f.
    std::vector<std::pair<std::string, std::string>> branches;  // (offer, spellings)
    for (const OptionRow& row : OptionTable()) {
        const std::string offer = BashValueOffer(row);
        // Flags drop out here. A Word option stays, since its offer is the text "COMPREPLY=()",
        // and its branch returns before the script falls through to file names.
        if (offer.empty()) continue;
        auto same = std::find_if(branches.begin(), branches.end(), [&](const auto& b) { return b.first == offer; });
        if (same == branches.end())
            branches.emplace_back(offer, Spellings(row));
        else
            same->second += "|" + Spellings(row);
    }
    std::string text;
    for (const auto& [offer, spellings] : branches)
        text += "    " + spellings + ")\n        " + offer + "\n        return 0\n        ;;\n";
    return text;
}

}  // namespace

std::string BashCompletion()
{
    std::string options;
    for (const OptionRow& row : OptionTable()) {
        options += (options.empty() ? "" : " ") + std::string(row.name);
        if (row.shortName) options += " " + std::string(row.shortName);
    }
    // For "--name=val" bash passes the words --name, = and val. Right after the "=", cur is "="
    // and prev is already the option, so cur is emptied to match every offer. Once val is begun,
    // prev is "=" and the option stands two words back.
    return "# bash completion for reelvane-cli, made by: reelvane-cli --completion bash\n"
           "_reelvane_cli() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} i\n"
           "    # --name=value: bash splits at the \"=\".\n"
           "    if [[ $cur == = ]]; then\n"
           "        cur=\n"
           "    elif [[ $prev == = ]]; then\n"
           "        prev=${COMP_WORDS[COMP_CWORD-2]}\n"
           "    fi\n"
           "    case $prev in\n" +
        BashValueBranches() +
        "    esac\n"
        "    # After \"--\" every word is a file or folder.\n"
        "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        "        [[ ${COMP_WORDS[i]} == -- ]] && { COMPREPLY=($(compgen -f -- \"$cur\")); return 0; }\n"
        "    done\n"
        "    if [[ $cur == -* ]]; then\n"
        "        COMPREPLY=($(compgen -W \"" +
        options +
        "\" -- \"$cur\"))\n"
        "        return 0\n"
        "    fi\n"
        "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
        "}\n"
        "complete -o filenames -F _reelvane_cli reelvane-cli\n";
}

namespace {

// A description inside one of zsh's _arguments descriptions of an option: its brackets and colons would end parts of it.
std::string ZshEscaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        // "ratio 4:3" becomes "ratio 4\:3". The backslash is escaped too, or one already in the
        // text would swallow the character after it.
        if (c == '[' || c == ']' || c == ':' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string SingleQuoted(const std::string& text)
{
    std::string quoted;
    // A quote cannot stand inside single quotes, so each one closes the string, adds an escaped
    // quote and opens it again: don't becomes 'don'\''t'.
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return "'" + quoted + "'";
}

std::string ZshValueAction(const OptionRow& row)
{
    switch (row.value) {
    case ValueKind::None: return {};
    case ValueKind::Word: return " ";
    case ValueKind::Format: return "(" + FormatWords() + ")";
    case ValueKind::Folder: return "_files -/";
    case ValueKind::File: return "_files";
    case ValueKind::OneOf: return "(" + std::string(row.words ? row.words : "") + ")";
    }
    return {};
}

}  // namespace

std::string ZshCompletion()
{
    std::string text =
        "#compdef reelvane-cli\n# zsh completion for reelvane-cli, made by: reelvane-cli --completion zsh\n"
        "_arguments -s -S \\\n";
    for (const OptionRow& row : OptionTable()) {
        const std::string summary = row.help.substr(0, row.help.find('\n'));
        std::string described = "[" + ZshEscaped(summary) + "]";
        if (row.valueName) described += ":" + std::string(row.valueName) + ":" + ZshValueAction(row);
        // The result has the form '(-o --output)'{-o+,--output=}'[...]'. The braces stay outside
        // the quotes so that the shell expands them into two specs, and the parentheses keep one
        // spelling from being offered after the other. With "+" or "=" the value may be attached
        // or be the next word.
        if (row.shortName)
            text += "  '(" + std::string(row.shortName) + " " + row.name + ")'{" + row.shortName +
                (row.valueName ? "+," : ",") + row.name + (row.valueName ? "=" : "") + "}" + SingleQuoted(described) +
                " \\\n";
        else
            text += "  " + SingleQuoted(std::string(row.name) + (row.valueName ? "=" : "") + described) + " \\\n";
    }
    return text + "  '*:file or folder:_files'\n";
}

}  // namespace cli
