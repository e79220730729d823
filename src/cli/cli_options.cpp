#include "cli/cli_options.h"

#include <algorithm>
#include <iterator>

#include "cli/choice_panel.h"
#include "core/text_rules.h"

namespace cli {

namespace {

constexpr int MaxJobs = 64;

bool IsSettingOption(const std::string& name)
{
    return std::any_of(std::begin(ChoicePanel::Settings), std::end(ChoicePanel::Settings),
                       [&](const ChoicePanel::Setting& setting) { return name == setting.option; });
}

std::optional<int> WholeNumberIn(const std::string& text, int lowest, int highest)
{
    long long value = 0;
    if (!core::ReadWholeNumber(text, value) || value < lowest || value > highest) return std::nullopt;
    return static_cast<int>(value);
}

std::string KnownOptions()
{
    std::string known = "--format --output --overwrite --settings --preset --jobs --json --null --volume";
    for (const ChoicePanel::Setting& setting : ChoicePanel::Settings) known += std::string(" ") + setting.option;
    known += " --list-formats --list-presets --help --version";
    return known + " --skip-existing --dry-run --list-values --quiet --verbose --keep-folders";
}

// Options that contradict each other; empty when they fit together.
std::string Contradiction(const CliOptions& options)
{
    if (options.skipExisting && options.overwrite)
        return "--skip-existing and --overwrite contradict each other: name one of them";
    if (options.quiet && options.verbose) return "--quiet and --verbose contradict each other: name one of them";
    return {};
}

}  // namespace

std::optional<CliOptions> ParseArguments(const std::vector<std::string>& arguments, std::string& error)
{
    CliOptions options;
    bool onlyInputs = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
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
        if (const size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string::npos) {
            attached = argument.substr(equals + 1);
            argument.resize(equals);
        }
        auto flag = [&](bool& target) {
            if (attached) {
                error = argument + " takes no value";
                return false;
            }
            target = true;
            return true;
        };
        auto value = [&](std::string& target) {
            if (attached) {
                target = *attached;
                return true;
            }
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return false;
            }
            target = arguments[++i];
            return true;
        };

        std::string text;
        if (argument == "--help" || argument == "-h") {
            if (!flag(options.help)) return std::nullopt;
        } else if (argument == "--version") {
            if (!flag(options.version)) return std::nullopt;
        } else if (argument == "--list-formats") {
            if (!flag(options.listFormats)) return std::nullopt;
        } else if (argument == "--overwrite") {
            if (!flag(options.overwrite)) return std::nullopt;
        } else if (argument == "--json") {
            if (!flag(options.json)) return std::nullopt;
        } else if (argument == "--null") {
            if (!flag(options.nulNames)) return std::nullopt;
        } else if (argument == "--format" || argument == "-f") {
            if (!value(text)) return std::nullopt;
            options.format = text;
        } else if (argument == "--output" || argument == "-o") {
            if (!value(text)) return std::nullopt;
            if (text.empty()) {
                error = argument + " needs a folder";
                return std::nullopt;
            }
            options.outputFolder = text;
        } else if (argument == "--settings") {
            if (!value(text)) return std::nullopt;
            options.settingsFile = text;
        } else if (argument == "--preset") {
            if (!value(text)) return std::nullopt;
            options.preset = text;
        } else if (argument == "--list-presets") {
            if (!flag(options.listPresets)) return std::nullopt;
        } else if (argument == "--jobs" || argument == "-j") {
            if (!value(text)) return std::nullopt;
            const auto jobs = WholeNumberIn(text, 1, MaxJobs);
            if (!jobs) {
                error = argument + ": \"" + text + "\" is not a number of jobs from 1 to " + std::to_string(MaxJobs);
                return std::nullopt;
            }
            options.jobs = *jobs;
        } else if (argument == "--volume") {
            if (!value(text)) return std::nullopt;
            options.volume = WholeNumberIn(text, 0, 10);
            if (!options.volume) {
                error = "--volume: \"" + text + "\" is not a whole number from 0 to 10";
                return std::nullopt;
            }
        } else if (argument == "--keep-folders") {
            if (!flag(options.keepFolders)) return std::nullopt;
        } else if (argument == "--skip-existing") {
            if (!flag(options.skipExisting)) return std::nullopt;
        } else if (argument == "--dry-run" || argument == "-n") {
            if (!flag(options.dryRun)) return std::nullopt;
        } else if (argument == "--quiet" || argument == "-q") {
            if (!flag(options.quiet)) return std::nullopt;
        } else if (argument == "--verbose" || argument == "-v") {
            if (!flag(options.verbose)) return std::nullopt;
        } else if (argument == "--list-values") {
            if (!value(text)) return std::nullopt;
            options.listValues = text;
        } else if (IsSettingOption(argument)) {
            if (!value(text)) return std::nullopt;
            options.settings.emplace_back(argument, text);
        } else {
            error = "unknown option " + argument + "; options: " + KnownOptions();
            return std::nullopt;
        }
    }
    if (error = Contradiction(options); !error.empty()) return std::nullopt;
    return options;
}

}  // namespace cli

namespace cli {

std::string UsageText()
{
    return R"(Usage: reelvane-cli [OPTIONS] FILE|FOLDER...

Converts media files, above all RealMedia (.rm, .rmvb, .ra, .ram), with the same formats, choices
and encoder as the Reelvane window. A folder adds the RealMedia files in it and in its sub-folders,
in name order; a file named on its own is taken whatever its extension; "-" reads paths from
standard input, one a line (with --null, each ending with a NUL character). "--" ends the options:
every argument after it is a file or folder, even one that starts with "-".

Format and settings (each default is what the window shows after choosing the format):
  -f, --format NAME     a name from --list-formats, or a short form, case ignored: the format's
                        key (mp3, wmv), a word of its name (avc, divx, xvid, quicktime) or an
                        alias (vcd, svcd, dvd); a form that fits several formats is refused
                        with the formats it fits listed; each format of today has one of its
                        own (mkv-h264, mkv-hevc, mp4-hevc, vp9, av1, opus, flac). Default: the
                        first of --list-formats (AVI - Audio Video Interleave), or the format of
                        the --settings file
      --vcodec TEXT     video codec          --acodec TEXT     audio codec
      --size TEXT       video size           --abitrate TEXT   audio bit rate
      --vbitrate TEXT   video bit rate       --channels TEXT   audio channels
      --fps TEXT        frame rate           --rate TEXT       sampling rate
      --letterbox TEXT  None or LetterBox    --aspect TEXT     aspect ratio
                        A setting takes the item as the window lists it, case and blanks
                        ignored ("384 kbps"), or its number alone ("384"); the error names the
                        choices of the chosen format.
      --volume N        0 to 10, as the window's volume bar (5 leaves the volume as it is)

Output:
  -o, --output DIR      output folder (made when missing); default ~/Video Files
      --overwrite       overwrite existing files of the output's name; an output written by this
                        run is never overwritten: a later job takes the next free name
      --settings FILE   start from a window settings file (vevazu.ini): its output folder,
                        overwrite and keep-folders options, format and letterbox; options
                        given here win. A file that is none (NUL bytes, none of its sections,
                        over 1 MiB) is refused
      --preset NAME     start from a preset saved by the window's Presets menu (capitals
                        ignored): its format, choices, volume, output folder and keep-folders
                        option; the options given here win (a --format starts that format's
                        choices afresh). A preset that is damaged is refused and nothing of it
                        is used
      --skip-existing   skip a job whose output name exists already (reported "Skipped"), so a
                        batch run again converts only what is missing; a file there that is not
                        a whole conversion of its source (a killed run's) is not skipped: the job
                        takes the next free name. Not with --overwrite
      --keep-folders    keep the folder structure: a file found in a FOLDER named here goes to
                        OUTPUT/<FOLDER's name>/<its sub-folders>/, the sub-folders made as
                        needed; a file named on its own goes to OUTPUT itself

Running:
  -j, --jobs N          convert N files at a time (default 1, at most 64)
      --json            one JSON object per finished job on standard output (keys source,
                        output, format, status, reason, seconds, input_bytes, output_bytes,
                        check), nothing else there; messages go to standard error
                        ("output" is null for a job that wrote nothing; after Ctrl-C every job
                        that never started has its own line, status "Not started"); a path
                        that is not UTF-8 shows each such byte as U+FFFD, and one more key,
                        source_hex or output_hex, holds its exact bytes in hexadecimal (xxd -r -p
                        or Python's bytes.fromhex turns them back into the name)
  -n, --dry-run         convert nothing: print each job's output name and the encoder's command
                        line (the files are still analysed, and no file or folder is made)
  -q, --quiet           print only errors and the summary
  -v, --verbose         print the encoder's own lines too, each after its job's number and file
      --null            "-" reads names that each end with a NUL character, as written by
                        find -print0, so that any name (blanks, quotes, line ends) arrives whole

  -h, --help            this text
      --version         the program's version
      --list-formats    the output formats, one a line
      --list-presets    the presets saved by the window, one a line
      --list-values FORMAT
                        every setting's values for that format, its default marked
  --                    what follows is a file or folder, even when it starts with "-"

Exit status: 0 when every job is "Done", 1 when any failed or was stopped, 2 for bad usage (unknown
options or values, no files, missing or unreadable inputs, a --settings file that is none, a
--preset that is missing or damaged, an
output folder that cannot be made or written into), 130 after Ctrl-C and 143 after SIGTERM:
running jobs stop, what they wrote is removed, finished outputs stay. A job that --skip-existing
skips counts as done; --dry-run exits 1 when a file cannot be analysed or read, or is empty. A job
is "Done" only when its encoder ended by itself with status 0 and its output, read back, is whole;
"check" in --json tells what that reading found.
)";
}

}  // namespace cli
