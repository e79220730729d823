#pragma once
// What the console program was asked to do, read from its arguments.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cli {

struct CliOptions {
    std::vector<std::string> inputs;  // files and folders, in the order given; "-" reads standard input
    std::optional<std::string> format;
    std::vector<std::pair<std::string, std::string>> settings;  // (option, value) in the order given
    std::optional<int> volume;
    std::optional<std::string> outputFolder;
    std::optional<std::string> settingsFile;
    std::optional<std::string> preset;  // a preset's name, as the window's Presets menu saves it
    bool listPresets = false;
    bool overwrite = false;
    bool keepFolders = false;  // a folder's files keep their sub-folders below the output folder
    // Folders whose files named one by one (a list from find) keep their sub-folders as a folder's do.
    std::vector<std::string> keepFoldersBelow;
    int jobs = 1;
    bool json = false;
    bool nulNames = false;  // "-" reads names that end with NUL, not with a line end
    bool help = false;
    bool listFormats = false;
    bool version = false;
    bool skipExisting = false;  // a job whose output name exists is skipped
    bool dryRun = false;  // show each job's encoder call, convert nothing
    std::optional<std::string> listValues;  // the format whose settings' values to list
    bool quiet = false;  // only errors and the summary
    bool verbose = false;  // the encoder's own lines too
    bool progressJson = false;  // a JSON line per running job, beside the finished jobs' lines
    std::optional<std::string> completion;  // the shell whose completion script to print
};

// Reads the arguments (without the program's name). Returns the options, or sets error to what
// is wrong with them.
std::optional<CliOptions> ParseArguments(const std::vector<std::string>& arguments, std::string& error);

// The text of --help, made from the option table.
std::string UsageText();

}  // namespace cli
