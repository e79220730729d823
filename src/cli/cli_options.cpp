/*
 * Turns the argument list into a CliOptions in one pass from left to right, and builds the --help
 * text. Both work from the rows of OptionTable: the parser finds a row by its name and lets the
 * row's take store the value, and the help prints the same rows group by group. The first error
 * ends the parse. Options that clash are looked for only after the pass, when the whole set is
 * known.
 */
#include "cli/cli_options.h"

#include "cli/option_table.h"

namespace cli {

namespace {

// The names in table order with one blank between them, for the message about an unknown option.
std::string KnownOptions()
{
    std::string known;
    for (const OptionRow& row : OptionTable()) known += (known.empty() ? "" : " ") + std::string(row.name);
    return known;
}

// Options that contradict each other; empty when they fit together.
std::string Contradiction(const CliOptions& options)
{
    // Runs on the finished options, so the order in which the two were typed makes no difference.
    if (options.skipExisting && options.overwrite)
        return "--skip-existing and --overwrite contradict each other: name one of them";
    if (options.quiet && options.verbose) return "--quiet and --verbose contradict each other: name one of them";
    return {};
}

}  // namespace

// On failure the options read so far are dropped and error holds the reason. On success error ends
// up empty, because the last check assigns its empty text to it.
std::optional<CliOptions> ParseArguments(const std::vector<std::string>& arguments, std::string& error)
{
    CliOptions options;
    bool onlyInputs = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // A copy, because an attached =value is cut off it below.
        std::string argument = arguments[i];
        // A lone "-" is an input, and so is an empty argument, since neither is an option's name.
        if (onlyInputs || argument == "-" || !argument.starts_with("-")) {
            options.inputs.push_back(argument);
            continue;
        }
        if (argument == "--") {
            onlyInputs = true;
            continue;
        }
        // --name=value is the same as --name value.
        std::optional<std::string> attached;
        // Only long options are split, and only at the first "=": "--output=a=b" gives the value
        // "a=b". "--output=" attaches an empty value, which still counts as a value given.
        if (const size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string::npos) {
            attached = argument.substr(equals + 1);
            argument.resize(equals);
        }
        const OptionRow* row = FindOption(argument);
        if (!row) {
            error = "unknown option " + argument + "; options: " + KnownOptions();
            return std::nullopt;
        }
        std::string value;
        // A switch refuses an attached value even when it is empty, as in "--quiet=".
        if (!row->valueName && attached) {
            error = argument + " takes no value";
            return std::nullopt;
        }
        if (row->valueName) {
            if (attached) {
                value = *attached;
            } else if (i + 1 < arguments.size()) {
                // The next argument is taken whatever it looks like, even one that starts with
                // "-". Moving i on keeps the loop from reading it again as an option or input.
                value = arguments[++i];
            } else {
                error = argument + " needs a value";
                return std::nullopt;
            }
        }
        // The row gets the name as typed, without its =value, and an empty value for a switch. An
        // empty answer means that it was taken.
        if (error = row->take(options, argument, value); !error.empty()) return std::nullopt;
    }
    if (error = Contradiction(options); !error.empty()) return std::nullopt;
    return options;
}

namespace {

constexpr const char* Introduction = R"(Usage: reelvane-cli [OPTIONS] FILE|FOLDER...

Converts media files, above all RealMedia (.rm, .rmvb, .ra, .ram), with the same formats, choices
and encoder as the Reelvane window. A folder adds the RealMedia files in it and in its sub-folders,
in name order; a file named on its own is taken whatever its extension; "-" reads paths from
standard input, one a line (with --null, each ending with a NUL character). "--" ends the options:
every argument after it is a file or folder, even one that starts with "-".
)";

// ParseArguments handles "--" itself, so its help row is written by hand, with its text at
// HelpColumn. The raw string keeps \xNN as printed characters.
constexpr const char* Ending = R"(  --                    what follows is a file or folder, even when it starts with "-"

Names on a terminal and in messages: control characters and bytes that are not UTF-8 are shown as
\xNN (a dry run's command spells them in bash's $'...' form); --json keeps them as its rule says.
A terminal shows each failed job as it fails and every job in a table at the end.

Exit status: 0 when every job is "Done", 1 when any failed or was stopped, 2 for bad usage (unknown
options or values, no files, missing or unreadable inputs, a --settings file that is none, a
--preset that is missing or damaged, an output folder that cannot be made or written into),
130 after Ctrl-C and 143 after SIGTERM: running jobs stop, what they wrote is removed, finished
outputs stay. A job that --skip-existing skips counts as done; --dry-run exits 1 when a file
cannot be analysed or read, or is empty. A job is "Done" only when its encoder ended by itself
with status 0 and its output, read back, is whole; "check" in --json tells what that reading found.
)";

struct GroupText {
    OptionGroup group;
    const char* title;
    const char* note;  // after the group's rows, indented as their help
};

// The order here is the order of the sections in the help. A row whose group is not listed here
// would not be printed.
constexpr GroupText Groups[] = {
    {OptionGroup::Format, "Format and settings (each default is what the window shows after choosing the format):",
     "The settings (--vcodec to --aspect) take the item as the window lists\n"
     "it, case and blanks ignored (\"384 kbps\"), or its number alone (\"384\");\n"
     "the error names the choices of the chosen format (--list-values)."},
    {OptionGroup::Output, "Output:", nullptr},
    {OptionGroup::Running, "Running:", nullptr},
    {OptionGroup::Information, "", nullptr},
};

constexpr std::size_t HelpColumn = 24;

// An empty text gives no line at all, which RowText relies on for one-line help, and a line end at
// the very end adds no blank line.
std::string Indented(const std::string& lines)
{
    std::string text;
    for (std::size_t start = 0; start < lines.size();) {
        // When no line end is left, find gives npos and min turns it into the end of the text.
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        text += std::string(HelpColumn, ' ') + lines.substr(start, end - start) + "\n";
        start = end + 1;
    }
    return text;
}

std::string RowText(const OptionRow& row)
{
    // Without a short name six blanks stand in, the width of "  -x, ", so that the long names line
    // up.
    std::string spelled = row.shortName ? "  " + std::string(row.shortName) + ", " : std::string(6, ' ');
    spelled += row.name;
    if (row.valueName) spelled += " " + std::string(row.valueName);
    const std::size_t firstEnd = std::min(row.help.find('\n'), row.help.size());
    const std::string rest = firstEnd < row.help.size() ? row.help.substr(firstEnd + 1) : "";
    // A spelling too long for its column puts the whole text below it.
    if (spelled.size() + 2 > HelpColumn) return spelled + "\n" + Indented(row.help);
    // At most 22 characters get this far, so the subtraction cannot wrap and at least two blanks
    // follow: a spelling of 14 gets 10.
    return spelled + std::string(HelpColumn - spelled.size(), ' ') + row.help.substr(0, firstEnd) + "\n" +
        Indented(rest);
}

}  // namespace

std::string UsageText()
{
    std::string text = Introduction;
    for (const GroupText& group : Groups) {
        // An empty title leaves just the blank line that parts its rows from the group before.
        text += "\n" + std::string(group.title) + (*group.title ? "\n" : "");
        for (const OptionRow& row : OptionTable())
            if (row.group == group.group) text += RowText(row);
        if (group.note) text += Indented(group.note);
    }
    return text + Ending;
}

}  // namespace cli
