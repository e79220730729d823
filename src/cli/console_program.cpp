/*
 * Takes the console converter from its arguments to its exit status. Options that only ask for
 * information are answered first and end the run. Otherwise the choices are laid onto a
 * ChoicePanel, the inputs are gathered and the output folder is made ready, and any problem on
 * that way is thrown as a UsageError and ends in one message and status 2. Only then does a
 * BatchRunner analyse and convert the files, with a Report showing what its events tell. The panel
 * is settled before the runner starts, because the analysis of each file reads the chosen format
 * from it.
 */
#include "cli/console_program.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "cli/batch_runner.h"
#include "cli/choice_panel.h"
#include "cli/cli_options.h"
#include "cli/input_list.h"
#include "cli/console_report.h"
#include "cli/format_names.h"
#include "cli/shell_completion.h"
#include "core/format_lookup.h"
#include "core/text_rules.h"
#include "core/utf8_text.h"
#include "core/settings_file.h"
#include "intake/file_intake.h"
#include "intake/intake_host.h"
#include "intake/output_names.h"
#include "intake/row_texts.h"
#include "intake/video_info.h"
#include "platform/console.h"
#include "platform/preset_shelf.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "platform/settings_storage.h"
#include "platform/working_folder.h"

namespace cli {

namespace {

constexpr const char* ProgramName = "reelvane-cli";

// Carries a message from any depth of the set-up to the catch blocks in RunConsoleProgram, which
// print it and return ExitUsage. It does not derive from std::exception, so a handler for that
// type would not catch it. The text may have several lines.
class UsageError {
public:
    explicit UsageError(std::string text) : message(std::move(text)) {}
    std::string message;
};

void TakeSettingsFile(ChoicePanel& panel, const std::string& path)
{
    const platform::WholeFile file = platform::ReadWholeFile(path, core::MaxSettingsFileBytes);
    if (file.outcome == platform::WholeFile::Outcome::Failed)
        throw UsageError("--settings: cannot read " + path + ": " + file.error);
    // A file over the size limit is never parsed; it is given the parser's own TooLarge problem,
    // so that both cases share the message below.
    const core::SettingsProblem problem = file.outcome == platform::WholeFile::Outcome::TooLarge
        ? core::SettingsProblem::TooLarge
        : panel.ApplySettingsText(file.content);
    if (problem != core::SettingsProblem::None)
        throw UsageError("--settings: " + path + " is no settings file: " + core::SettingsProblemText(problem));
}

void TakePreset(ChoicePanel& panel, const std::string& typed)
{
    const platform::PresetShelf shelf;
    const std::optional<std::string> name = shelf.Kept(typed);
    if (!name) {
        // The message lists the saved presets one a line, so that a mistyped name can be put right
        // from it.
        std::string message = "--preset: no preset is named \"" + typed + "\"";
        const std::vector<std::string> names = shelf.Names();
        message += names.empty() ? "; none is saved (the window's Presets menu saves them)" : "; presets:";
        for (const std::string& kept : names) message += "\n  " + kept;
        throw UsageError(message);
    }
    // The sheet as it stands so far goes into the load, so a settings file has to be applied
    // before this. The sheet that comes back then replaces the panel's whole one.
    const core::PresetRead read = shelf.Load(*name, panel.Sheet());
    if (!read.sheet)
        throw UsageError("--preset: the preset \"" + *name + "\" (" + shelf.PathOf(*name) +
                         ") cannot be applied: " + read.problem.Filled());
    panel.Take(*read.sheet);
}

// Takes the format the text names; tells says which one a short form took.
void ChooseFormat(ChoicePanel& panel, const std::string& typed, const std::string& option,
                  const std::function<void(const std::string&)>& tell = {})
{
    // The one lookup result serves both texts: why nothing was taken, or which format a short form
    // stood for.
    const core::FormatLookup found = core::LookUpFormat(typed);
    if (!found.entry) throw UsageError(RefusedFormatText(option, typed, found));
    panel.ChooseFormat(*found.entry);
    // An empty tell is allowed and must be tested first, as calling an empty std::function throws.
    // An empty text means there is nothing to tell.
    if (const std::string taken = TakenFormatText(option, typed, found); tell && !taken.empty()) tell(taken);
}

// Makes the folder and any missing parents; false when one cannot be made.
bool MakeFolders(const std::string& folder)
{
    if (platform::FolderExists(folder)) return true;
    // Parents are made first, by calling itself on the part before the last slash: "/a/b/c" asks
    // for "/a/b", which asks for "/a", where the slash at position 0 ends the recursion.
    const size_t slash = folder.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash))) return false;
    // The second look accepts a folder that came into being since the first one, for example made
    // by another process.
    return platform::CreateFolder(folder) || platform::FolderExists(folder);
}

// Goes from the broadest source to the narrowest, so that a later one wins: settings file, preset,
// format, then single settings. The format has to come before the settings because choosing it
// replaces the earlier choices; "--vcodec" typed ahead of "--format" therefore still counts.
void SetUpChoices(ChoicePanel& panel, const CliOptions& options, const std::string& workingFolder,
                  const std::function<void(const std::string&)>& tell)
{
    if (options.settingsFile) TakeSettingsFile(panel, AbsolutePath(*options.settingsFile, workingFolder));
    if (options.preset) TakePreset(panel, *options.preset);
    if (options.format) ChooseFormat(panel, *options.format, "--format", tell);
    for (const auto& [option, value] : options.settings)
        if (auto error = panel.Choose(option, value)) throw UsageError(error->message);
    if (options.volume) panel.SetVolume(*options.volume);
    // The switches only turn things on. When one is absent, what the settings file or preset said
    // stays.
    if (options.overwrite) panel.SetOverwrite(true);
    if (options.keepFolders) panel.SetKeepFolders(true);
    if (options.outputFolder) panel.SetOutputFolder(*options.outputFolder);
    // Checked after every source has had its say. A name of blanks alone counts as none, and a
    // relative one is taken from the working folder.
    const std::string folder = core::Trim(panel.OutputFolder());
    if (folder.empty()) throw UsageError("no output folder: name one with --output");
    panel.SetOutputFolder(AbsolutePath(folder, workingFolder));
}

// The console's side of the adding of files: each analysed file becomes its job for the format chosen on the command line.
class JobIntakeHost : public intake::WindowlessIntakeHost {
public:
    // Keeps a reference to the panel, which must outlive the host. The source is set at once,
    // because FileAnalysed compares each reported path with it.
    JobIntakeHost(const std::string& source, const ChoicePanel& panel) : panel_(panel) { input.record.source = source; }

    void FileAnalysed(const intake::MeasuredFile& file) override
    {
        if (file.path != input.record.source) return;
        // Set nowhere else in this class, so it tells a file that was analysed from one that the
        // adding turned away.
        input.analysed = true;
        const std::vector<std::string> texts = intake::JobSubItems(file, panel_.FormatKey());
        // Copies no more than the shorter of the two lists holds; sub-items beyond the given texts
        // stay as they were.
        std::copy_n(texts.begin(), std::min(texts.size(), input.record.subItems.size()), input.record.subItems.begin());
    }

    JobInput input;

private:
    const ChoicePanel& panel_;
};

// The adding of files of the window for one file: its job, or none when the
// adding gave it none. Its state is its own, so several files are added side by side.
JobInput AnalyseFile(const std::string& file, const ChoicePanel& panel, const std::string& appFolder)
{
    core::RunState state;
    state.appFolder = appFolder;
    JobIntakeHost host(file, panel);
    intake::MediaInfoVideoInfo videoInfo;
    intake::FileIntake intake(state, host, videoInfo);
    // The job is read from the host right after this call, so FileAnalysed must have run by the
    // time it returns.
    intake.AddGivenFiles({file});
    return host.input;
}

// Every line of a message starts with the program's name, so that each one read alone (in a log,
// through grep) still says where it came from; a name in it is shown as the report shows names.
void SayError(std::ostream& err, const std::string& message)
{
    // The loop body runs before the test, so an empty message still gives one line with the
    // program's name.
    size_t start = 0;
    do {
        const size_t end = message.find('\n', start);
        err << ProgramName << ": "
            << core::PrintableText(message.substr(start, end == std::string::npos ? end : end - start)) << "\n";
        // A line end at the very end of the message stops the loop and adds no empty line.
        start = end == std::string::npos ? end : end + 1;
    } while (start != std::string::npos && start < message.size());
}

// --list-values: the setting options and the items each one takes for the format.
std::string ValuesText(const std::string& typed)
{
    // A fresh panel, so the marked defaults are those of the format alone, whatever --settings or
    // --preset say.
    ChoicePanel panel;
    // No tell is passed: the first line of the text already names the format that was taken. A
    // refused name throws UsageError to the caller.
    ChooseFormat(panel, typed, "--list-values");
    std::string text = panel.FormatName() + "\n";
    for (const ChoicePanel::Setting& setting : ChoicePanel::Settings) {
        // The setting holds a pointer to a member of the sheet, which picks out this option's
        // menu.
        const core::ChoiceMenu& menu = panel.Sheet().*(setting.menu);
        text += setting.option;
        if (!menu.enabled || menu.Count() == 0) {
            text += ": none for this format\n";
            continue;
        }
        text += "\n";
        for (std::size_t i = 0; i < menu.items.size(); ++i)
            text += "  " + menu.items[i] + (static_cast<int>(i) == menu.index ? "   (default)" : "") + "\n";
    }
    // The volume is a track bar and not one of the Settings menus, so its range is written out
    // here.
    return text + "--volume\n  0 to 10   (default 5)\n";
}

}  // namespace

// Returns the exit status, which is 128 plus the signal's number after a stop. The streams are
// passed in, and whether they are terminals comes with them and is not asked for here.
int RunConsoleProgram(const std::vector<std::string>& arguments, const std::string& appFolder, ConsoleStreams io)
{
    std::string error;
    const std::optional<CliOptions> options = ParseArguments(arguments, error);
    if (!options) {
        // The line end makes SayError print the hint as a second line with its own program name.
        SayError(io.err, error + "\nTry '" + ProgramName + " --help'.");
        return ExitUsage;
    }
    // The requests for information are tried in a fixed order and the first one wins: --help with
    // --version prints the help. They come before the inputs are checked, so they need no file.
    if (options->help) {
        io.out << UsageText();
        return ExitAllDone;
    }
    if (options->completion) {
        // Every value other than "zsh" gets the bash script at this point.
        io.out << (*options->completion == "zsh" ? ZshCompletion() : BashCompletion());
        return ExitAllDone;
    }
    if (options->version) {
        io.out << ProgramName << " " << REELVANE_VERSION << "\n";
        return ExitAllDone;
    }
    if (options->listFormats) {
        io.out << FormatListText();
        return ExitAllDone;
    }
    if (options->listPresets) {
        for (const std::string& name : platform::PresetShelf().Names()) io.out << name << "\n";
        return ExitAllDone;
    }
    if (options->listValues) {
        try {
            // The text is complete before any of it is written, so a refused format leaves
            // standard output empty.
            io.out << ValuesText(*options->listValues);
        } catch (const UsageError& usage) {
            SayError(io.err, usage.message);
            return ExitUsage;
        }
        return ExitAllDone;
    }

    // Asked for once, so that the settings file, the output folder and the inputs are all resolved
    // against the same folder.
    const std::string workingFolder = platform::WorkingFolder();
    ChoicePanel panel;
    InputList inputs;
    try {
        // Which format a short form took goes to the error stream, which keeps it out of the
        // results on standard output.
        SetUpChoices(panel, *options, workingFolder, [&](const std::string& taken) {
            if (!options->quiet) SayError(io.err, taken);
        });
        if (options->inputs.empty()) throw UsageError("no files or folders to convert");
        // The keep-folders choice is read from the panel and not from the options, since a
        // preset's sheet can have turned it on as well.
        inputs = GatherInputs(options->inputs, io.in, workingFolder, options->nulNames ? NameEnd::Nul : NameEnd::Line,
                              panel.Sheet().keepFolders, options->keepFoldersBelow);
        // All the problems with the inputs are told together, and a single one keeps the whole
        // batch from starting.
        if (!inputs.problems.empty()) {
            std::string message;
            for (const std::string& problem : inputs.problems) message += (message.empty() ? "" : "\n") + problem;
            throw UsageError(message);
        }
        if (inputs.files.empty()) throw UsageError("no RealMedia files (.rm, .rmvb, .ra, .ram) in the folders named");
        // Comes after the inputs are accepted, so that a mistyped option or path leaves no new
        // folder behind. A dry run never gets to MakeFolders.
        if (!options->dryRun && !MakeFolders(panel.OutputFolder()))
            throw UsageError("cannot make the output folder " + panel.OutputFolder());
        // Every job would fail on it: say so once, before any work. A dry run makes no folder, so
        // only a folder that is there already can be in the way.
        const bool folderToCheck = !options->dryRun || platform::FolderExists(panel.OutputFolder());
        if (const std::string problem = folderToCheck ? intake::OutputFolderProblem(panel.OutputFolder()) : "";
            !problem.empty())
            throw UsageError(problem);
    } catch (const UsageError& usage) {
        SayError(io.err, usage.message);
        return ExitUsage;
    }
    // The two are joined without a separator, so appFolder has to end with one.
    const std::string encoder = appFolder + platform::EncoderFileName();
    if (!platform::FileExists(encoder)) {
        SayError(io.err, "the encoder " + encoder + " is missing; please re-install this software");
        // A missing encoder is no mistake in the arguments, so the status is 1 and not 2. A dry
        // run needs the encoder to be there too.
        return ExitSomeFailed;
    }
    if (!options->quiet)
        for (const std::string& note : inputs.notes) SayError(io.err, "note: " + note);

    // Has to come before the runner starts: from here on a stop is something StopSignal reports,
    // which the runner asks about and the exit status is made from.
    platform::CatchStopSignals();
    // With --json standard output carries the JSON lines, so the text for people moves to the
    // error stream. Whether live lines are drawn then depends on that stream being a terminal.
    const bool displayIsErr = options->json;
    std::ostream& display = displayIsErr ? io.err : io.out;
    Report report(io.out, display, options->json, displayIsErr ? io.errIsTerminal : io.outIsTerminal);
    if (options->progressJson) report.WriteProgressLines();
    report.SetLoudness(options->quiet         ? Report::Loudness::Quiet
                           : options->verbose ? Report::Loudness::Verbose
                                              : Report::Loudness::Normal);

    BatchSettings settings;
    settings.appFolder = appFolder;
    settings.encoderName = platform::EncoderFileName();
    settings.jobs = options->jobs;
    // Read from the panel, because a settings file or preset may have asked for it without the
    // option.
    settings.overwrite = panel.Overwrite();
    // The command line wins over a settings file that asks to overwrite.
    if (options->skipExisting) settings.overwrite = false;
    settings.skipExisting = options->skipExisting;
    settings.dryRun = options->dryRun;
    // The third handler, for the encoder's lines, stays empty unless --verbose fills it below.
    // That must happen before events is moved into the runner. The handlers refer to report, which
    // therefore has to outlive the run.
    BatchEvents events{[&](const JobResult& result) { report.Finished(result); },
                       [&](const std::vector<RunningJob>& running) { report.Progress(running); },
                       {}};
    if (options->verbose)
        events.encoderLine = [&](const RunningJob& job, const std::string& line) { report.EncoderLine(job, line); };
    BatchRunner runner(panel, settings, std::move(events), [] { return platform::StopSignal() != 0; });
    // The runner is handed the analysis as a function, so a file is analysed when the runner calls
    // for it and not up front.
    const std::vector<JobResult> results = runner.Run(
        inputs.files, [&](const std::string& file) { return AnalyseFile(file, panel, appFolder); },
        inputs.throughFolders);
    // A job that a stop kept from starting is reported too, so that a report lists every input.
    for (const JobResult& result : results)
        if (!result.started) report.Finished(result);
    report.Summary(results, runner.Stopped());

    // A stop outranks the jobs' results, even when every job was done: signal 2 (Ctrl-C) gives 130
    // and signal 15 (SIGTERM) gives 143.
    if (const int signal = platform::StopSignal()) return 128 + signal;
    // Whatever is not done, skipped or planned counts as failed here, a job that never started
    // included.
    for (const JobResult& result : results)
        if (!result.Done() && !result.Skipped() && !result.Planned()) return ExitSomeFailed;
    return ExitAllDone;
}

}  // namespace cli
