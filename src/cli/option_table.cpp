/*
 * Holds the program's options as rows, each with a function that writes its value into CliOptions
 * and returns an error text, empty when the value was taken. The caller finds a row by its
 * spelling and calls that function with the same spelling, which then appears in the error text.
 * Options with a fixed word list look their own row up again to read the words, so the table must
 * be complete before such a function runs. The table is built once, at its first use, and does not
 * change afterwards.
 */
#include "cli/option_table.h"

#include "cli/choice_panel.h"
#include "core/text_rules.h"

namespace cli {

namespace {

// The help text of --jobs spells this limit out as well, so the two must change together.
constexpr int MaxJobs = 64;

// The member is a template argument, not a captured value, so each instance is a plain function
// that fits the pointer in OptionRow::take. Giving a flag twice changes nothing, and no flag can
// be taken back by a later option.
template <bool CliOptions::*Flag>
std::string SetFlag(CliOptions& options, const std::string&, const std::string&)
{
    options.*Flag = true;
    return {};
}

// The text is stored unchecked and never refused here. An empty value still counts as given, since
// the optional then holds an empty string, and a repeated option keeps the last value.
template <std::optional<std::string> CliOptions::*Text>
std::string SetText(CliOptions& options, const std::string&, const std::string& value)
{
    options.*Text = value;
    return {};
}

// Both bounds are included. The number is compared as a long long before it is narrowed, so
// 4294967297 is refused as too high instead of wrapping round to 1 in the cast.
std::optional<int> WholeNumberIn(const std::string& text, int lowest, int highest)
{
    long long value = 0;
    if (!core::ReadWholeNumber(text, value) || value < lowest || value > highest) return std::nullopt;
    return static_cast<int>(value);
}

// An empty value is refused before anything is stored, so an earlier folder stays in place; of
// several valid ones the last counts.
std::string TakeOutput(CliOptions& options, const std::string& option, const std::string& value)
{
    if (value.empty()) return option + " needs a folder";
    options.outputFolder = value;
    return {};
}

// With the bounds 1 and 64, both "0" and "65" are refused, and options.jobs is then left as it
// was.
std::string TakeJobs(CliOptions& options, const std::string& option, const std::string& value)
{
    const auto jobs = WholeNumberIn(value, 1, MaxJobs);
    if (!jobs) return option + ": \"" + value + "\" is not a number of jobs from 1 to " + std::to_string(MaxJobs);
    options.jobs = *jobs;
    return {};
}

std::string TakeVolume(CliOptions& options, const std::string& option, const std::string& value)
{
    // Stored first and tested afterwards: the test asks whether there is a number, not whether it
    // is zero, so 0 is accepted as a volume. A refused value leaves the volume unset, even when an
    // earlier one had been taken.
    options.volume = WholeNumberIn(value, 0, 10);
    if (!options.volume) return option + ": \"" + value + "\" is not a whole number from 0 to 10";
    return {};
}

// Each use adds a folder instead of replacing the last one, and turns keepFolders on, so
// --keep-folders need not be given as well.
std::string TakeKeptRoot(CliOptions& options, const std::string& option, const std::string& value)
{
    if (value.empty()) return option + " needs a folder";
    options.keepFolders = true;
    options.keepFoldersBelow.push_back(value);
    return {};
}

// Shared by all the rows made from ChoicePanel::Settings; the option's spelling is stored beside
// the value to tell them apart. Pairs stay in the order taken, repeats included, and whether a
// value suits the format is not judged here.
std::string TakeSetting(CliOptions& options, const std::string& option, const std::string& value)
{
    options.settings.emplace_back(option, value);
    return {};
}

// The value must be one of the row's words.
std::string OneOfTheWords(const std::string& option, const std::string& value)
{
    // An option without a row, or a row without words, leaves the list empty, and then every value
    // is refused.
    const OptionRow* row = FindOption(option);
    const std::string words = row && row->words ? row->words : "";
    // The blanks around both texts keep a part of a word from matching: " zs " is not found in "
    // bash zsh ". The test for an empty value is needed when the list is empty too, because two
    // blanks would then be found in two blanks.
    if ((" " + words + " ").find(" " + value + " ") != std::string::npos && !value.empty()) return {};
    return option + ": \"" + value + "\" is none of: " + words;
}

// The value is checked but not stored, as "json" is the row's only word; a second word would need
// a field to tell the two apart.
std::string TakeProgress(CliOptions& options, const std::string& option, const std::string& value)
{
    if (std::string wrong = OneOfTheWords(option, value); !wrong.empty()) return wrong;
    options.progressJson = true;
    // The progress lines go with the finished jobs' lines, so that standard output is one stream.
    options.json = true;
    return {};
}

// The word is stored only after the check, so options.completion is set to nothing but a value the
// row's words allow.
std::string TakeCompletion(CliOptions& options, const std::string& option, const std::string& value)
{
    if (std::string wrong = OneOfTheWords(option, value); !wrong.empty()) return wrong;
    options.completion = value;
    return {};
}

// The table is put together in three steps so that the setting rows fall between --format and
// --volume, inside the same group. The order here is the order of --help.
std::vector<OptionRow> MakeTable()
{
    using G = OptionGroup;
    using V = ValueKind;
    // The fields are given by position, as OptionRow declares them. A row that leaves out the last
    // one has no word list, which is right for every kind but OneOf.
    std::vector<OptionRow> rows = {
        {"--format", "-f", "NAME", G::Format, V::Format,
         "a name from --list-formats or one of its short forms, case ignored\n"
         "(mp4, mkv, webm, avi, mov, mpg, mp3, vcd...). A short form that names a\n"
         "family takes its usual format and says on standard error how to name\n"
         "the others (mp4 is MP4 AVC; mp4-mpeg4, mp4-hevc); a word of a format's\n"
         "name (avc, divx, quicktime) works too; a name that fits no format gets\n"
         "the nearest ones (\"did you mean mp3?\"). Default: the\n"
         "first of --list-formats (AVI - Audio Video Interleave), or the format of\n"
         "the --settings file",
         SetText<&CliOptions::format>},
    };
    // A setting added to ChoicePanel::Settings becomes an option without a change here. The row
    // keeps only a pointer to the option's name, so that text must live as long as the table does.
    for (const ChoicePanel::Setting& setting : ChoicePanel::Settings)
        rows.push_back({setting.option, nullptr, "TEXT", G::Format, V::Word, setting.meaning, TakeSetting});
    // A list of its own, because these rows can only be appended once the setting rows are in.
    const std::vector<OptionRow> rest = {
        {"--volume", nullptr, "N", G::Format, V::Word,
         "0 to 10, as the window's volume bar (5 leaves the volume as it is)", TakeVolume},

        {"--output", "-o", "DIR", G::Output, V::Folder, "output folder (made when missing); default ~/Video Files",
         TakeOutput},
        {"--overwrite", nullptr, nullptr, G::Output, V::None,
         "overwrite existing files of the output's name; an output written by this\n"
         "run is never overwritten: a later job takes the next free name",
         SetFlag<&CliOptions::overwrite>},
        {"--settings", nullptr, "FILE", G::Output, V::File,
         "start from a window settings file (vevazu.ini): its output folder,\n"
         "overwrite and keep-folders options, format and letterbox; options\n"
         "given here win. A file that is none (NUL bytes, none of its sections,\n"
         "over 1 MiB) is refused",
         SetText<&CliOptions::settingsFile>},
        {"--preset", nullptr, "NAME", G::Output, V::Word,
         "start from a preset saved by the window's Presets menu (capitals\n"
         "ignored): its format, choices, volume, output folder and keep-folders\n"
         "option; the options given here win (a --format starts that format's\n"
         "choices afresh). A preset that is damaged is refused and nothing of it\n"
         "is used",
         SetText<&CliOptions::preset>},
        {"--skip-existing", nullptr, nullptr, G::Output, V::None,
         "skip a job whose output name exists already (reported \"Skipped\"), so a\n"
         "batch run again converts only what is missing; a file there that is not\n"
         "a whole conversion of its source (a killed run's) is not skipped: the job\n"
         "takes the next free name. Not with --overwrite",
         SetFlag<&CliOptions::skipExisting>},
        {"--keep-folders", nullptr, nullptr, G::Output, V::None,
         "keep the folder structure: a file found in a FOLDER named here goes to\n"
         "OUTPUT/<FOLDER's name>/<its sub-folders>/, the sub-folders made as\n"
         "needed; a file named on its own goes to OUTPUT itself",
         SetFlag<&CliOptions::keepFolders>},
        {"--keep-folders-below", nullptr, "DIR", G::Output, V::Folder,
         "--keep-folders for files named one by one (a list from find): a file\n"
         "below DIR goes to OUTPUT/<DIR's name>/<its sub-folders>/, as if DIR had\n"
         "been named; may be given more than once (the deepest DIR that holds a\n"
         "file counts)",
         TakeKeptRoot},

        {"--jobs", "-j", "N", G::Running, V::Word, "convert N files at a time (default 1, at most 64)", TakeJobs},
        {"--json", nullptr, nullptr, G::Running, V::None,
         "one JSON object per finished job on standard output (keys type \"job\",\n"
         "source, output, format, status, reason, seconds, input_bytes,\n"
         "output_bytes, check), nothing else there; messages go to standard error\n"
         "(\"output\" is null for a job that wrote nothing; after Ctrl-C every job\n"
         "that never started has its own line, status \"Not started\"; a dry run's\n"
         "lines are type \"plan\" with source, output, format and command). A path\n"
         "that is not UTF-8 shows each such byte as U+FFFD, and one more key,\n"
         "source_hex or output_hex, holds its exact bytes in hexadecimal (xxd -r -p\n"
         "or Python's bytes.fromhex turns them back into the name); a plan whose\n"
         "command holds such a name has command_hex, each argument so",
         SetFlag<&CliOptions::json>},
        {"--progress", nullptr, "json", G::Running, V::OneOf,
         "with the lines of --json (which it implies), per running job at most\n"
         "twice a second one line of type \"progress\": job (its place in the\n"
         "batch, from 1), source, percent (0 to 100), frames (written so far),\n"
         "speed (seconds of the source converted per second) and seconds_left;\n"
         "speed and seconds_left are null until they can be known",
         TakeProgress, "json"},
        {"--dry-run", "-n", nullptr, G::Running, V::None,
         "convert nothing: print each job's output name and the encoder's command\n"
         "line (the files are still analysed, and no file or folder is made)",
         SetFlag<&CliOptions::dryRun>},
        {"--quiet", "-q", nullptr, G::Running, V::None, "print only errors and the summary",
         SetFlag<&CliOptions::quiet>},
        {"--verbose", "-v", nullptr, G::Running, V::None,
         "print the encoder's own lines too, each after its job's number and file", SetFlag<&CliOptions::verbose>},
        {"--null", nullptr, nullptr, G::Running, V::None,
         "\"-\" reads names that each end with a NUL character, as written by\n"
         "find -print0, so that any name (blanks, quotes, line ends) arrives whole",
         SetFlag<&CliOptions::nulNames>},

        {"--help", "-h", nullptr, G::Information, V::None, "this text", SetFlag<&CliOptions::help>},
        {"--version", nullptr, nullptr, G::Information, V::None, "the program's version",
         SetFlag<&CliOptions::version>},
        {"--list-formats", nullptr, nullptr, G::Information, V::None,
         "the output formats, one a line: the name, a tab, its short forms", SetFlag<&CliOptions::listFormats>},
        {"--list-presets", nullptr, nullptr, G::Information, V::None, "the presets saved by the window, one a line",
         SetFlag<&CliOptions::listPresets>},
        {"--list-values", nullptr, "FORMAT", G::Information, V::Format,
         "every setting's values for that format, its default marked", SetText<&CliOptions::listValues>},
        {"--completion", nullptr, "SHELL", G::Information, V::OneOf,
         "print the completion script for bash or zsh, made from this table\n"
         "(the package installs both): source <(reelvane-cli --completion bash)",
         TakeCompletion, "bash zsh"},
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

}  // namespace

// The static local is filled on the first call, which C++ makes happen once even with several
// threads, and lasts until the program ends. References to it and pointers to its rows therefore
// stay valid. MakeTable must not call this function or FindOption, as the static would still be
// under construction.
const std::vector<OptionRow>& OptionTable()
{
    static const std::vector<OptionRow> table = MakeTable();
    return table;
}

// Spellings are compared exactly, capitals included, so "-F" does not find "-f". If two rows
// shared a spelling, the earlier one would be found.
const OptionRow* FindOption(const std::string& spelling)
{
    for (const OptionRow& row : OptionTable())
        if (spelling == row.name || (row.shortName && spelling == row.shortName)) return &row;
    return nullptr;
}

}  // namespace cli
