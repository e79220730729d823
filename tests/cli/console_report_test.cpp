/*
 * Checks the text the command-line side writes and the list of inputs it gathers. Free functions
 * turn a JobResult into a JSON line, a plain line or a plan, while a Report keeps state between
 * calls: its loudness, the live lines on the display and when a job last wrote a progress line.
 * Its tests therefore depend on call order, with SetLoudness() and WriteProgressLines() before the
 * output they change. Report gets two string streams, out for JSON lines and display for people,
 * so a test can tell which one a text went to. The GatherInputs tests use real files in a
 * temporary folder.
 */
#include "cli/input_list.h"
#include "cli/console_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {
// A job that started and ended so.
cli::JobResult Ended(const std::string& source, const char* status, const std::string& reason = {})
{
    cli::JobResult result;
    result.source = source;
    result.status = status;
    result.reason = reason;
    result.started = true;
    return result;
}

// The keys of a line in their order.
std::vector<std::string> KeysOf(const nlohmann::ordered_json& line)
{
    // ordered_json keeps the keys as they stand in the text; plain nlohmann::json sorts them, and
    // a test of their order would prove nothing.
    std::vector<std::string> keys;
    for (const auto& item : line.items()) keys.push_back(item.key());
    return keys;
}
}  // namespace

TEST(JsonLine, HasExactlyTheKeysAndEscapesAnyPath)
{
    cli::JobResult done;
    done.source = "/in/say \"hi\"\\\t\x1b[2J.rm";
    done.output = "/out/caf\xc3\xa9.mp3";
    done.format = "MP3 - Mpeg Layer3 Audio (*.mp3)";
    done.status = "Done";
    done.seconds = 1.23456;
    done.inputBytes = 10;
    done.outputBytes = 20;
    const std::string text = cli::JsonLine(done);
    EXPECT_EQ(text.find_first_of("\t\n\x1b"), std::string::npos) << "control characters are escaped";
    const auto line = nlohmann::ordered_json::parse(text);
    EXPECT_EQ(KeysOf(line),
              (std::vector<std::string>{"type", "source", "output", "format", "status", "reason", "seconds",
                                        "input_bytes", "output_bytes", "check"}));
    EXPECT_EQ(line["type"], "job");
    EXPECT_EQ(line["source"], done.source);
    EXPECT_EQ(line["output"], done.output);
    EXPECT_TRUE(line["reason"].is_null());
    EXPECT_TRUE(line["check"].is_null());
    // Seconds are rounded to three decimals: 1.23456 becomes 1.235.
    EXPECT_EQ(line["seconds"], 1.235);
    EXPECT_EQ(line["output_bytes"], 20);

    cli::JobResult failed;
    failed.source = "/in/latin1-\xe9.rm";  // not UTF-8: still valid JSON
    failed.status = "Failed";
    failed.reason = "gone";
    failed.check = "shorter than the source";
    const auto bad = nlohmann::ordered_json::parse(cli::JsonLine(failed));
    EXPECT_EQ(bad["source"], "/in/latin1-\xef\xbf\xbd.rm") << "the byte is U+FFFD, the rest kept";
    // The replacement character loses the byte, so the hex form keeps it: e9 stands between 2d
    // (the dash) and 2e (the dot). The extra key comes with the field that is not UTF-8; the empty
    // output gets none.
    EXPECT_EQ(bad["source_hex"], "2f696e2f6c6174696e312de92e726d");
    EXPECT_FALSE(bad.contains("output_hex"));
    EXPECT_TRUE(bad["output"].is_null());
    EXPECT_EQ(bad["reason"], "gone");
    EXPECT_EQ(bad["check"], "shorter than the source");
}

TEST(LiveLine, ShowsSpeedAndTimeLeftOnlyWhenTheyCanBeKnown)
{
    // The numbers are percent, seconds elapsed and the source's length in seconds. 25 % of 80 s is
    // 20 s done in 10 s, thus 2.0x, and the other 60 s take 30 s at that speed.
    const std::string known = cli::LiveLine({"/in/clip.rm", 25, 10, 80}, 60);
    EXPECT_NE(known.find("clip.rm"), std::string::npos);
    EXPECT_NE(known.find(" 25%  2.0x  0:30 left"), std::string::npos) << known;
    // At 0 % and with a length of 0 there is no speed to reckon with, so no time left may be
    // shown.
    const std::string unknown = cli::LiveLine({"/in/clip.rm", 0, 3, 0}, 60);
    EXPECT_EQ(unknown.find("left"), std::string::npos) << unknown;
}

TEST(LiveLine, TellsTheJobsPlaceInTheBatch)
{
    cli::RunningJob job{"/in/clip.rm", 25, 10, 80};
    job.number = 3;
    job.total = 12;
    const std::string line = cli::LiveLine(job, 60);
    EXPECT_TRUE(line.starts_with("3 of 12  clip.rm")) << line;
    EXPECT_EQ(line.size(), 60u) << line;
}

TEST(DryRun, CommandLineAsAShellTakesItAndAsJson)
{
    // A quote cannot stand inside single quotes, so the text is closed, an escaped quote added and
    // the text reopened: it's becomes it'\''s. An empty argument becomes '', or the shell would
    // drop it.
    EXPECT_EQ(cli::ShellCommandText({"/app/vtrans", "-@", "-i", "DS:\\\\/in/it's here.rm", "-ab", "128", ""}),
              "/app/vtrans -@ -i 'DS:\\\\/in/it'\\''s here.rm' -ab 128 ''");
    cli::JobResult planned;
    planned.source = "/in/a.rm";
    planned.output = "/out/a.mp3";
    planned.format = "MP3 - Mpeg Layer3 Audio (*.mp3)";
    planned.status = "Planned";
    planned.command = {"/app/vtrans", "-i", "/in/a \"b\".rm"};
    EXPECT_EQ(cli::PlanLines(planned),
              (std::vector<std::string>{"/in/a.rm -> /out/a.mp3", "  /app/vtrans -i '/in/a \"b\".rm'"}));
    const auto plan = nlohmann::ordered_json::parse(cli::PlanJsonLine(planned));
    EXPECT_EQ(KeysOf(plan), (std::vector<std::string>{"type", "source", "output", "format", "command"}));
    EXPECT_EQ(plan["type"], "plan");
    EXPECT_EQ(plan["command"], planned.command);

    planned.output = "/out/\xe9.mp3";
    planned.command.back() = "/in/\xe9.rm";
    const auto bad = nlohmann::ordered_json::parse(cli::PlanJsonLine(planned));
    EXPECT_EQ(bad["output_hex"], "2f6f75742fe92e6d7033");
    // One argument that is not UTF-8 puts the whole command in hex, the plain arguments too, so
    // this array alone gives the exact command.
    EXPECT_EQ(bad["command_hex"], (std::vector<std::string>{"2f6170702f767472616e73", "2d69", "2f696e2fe92e726d"}));
}

TEST(Report, QuietSaysOnlyWhatFailedAndTheCounts)
{
    const cli::JobResult done = Ended("/in/done.rm", "Done"), skipped = Ended("/in/skipped.rm", "Skipped"),
                         failed = Ended("/in/failed.rm", "Failed", "the encoder stopped");
    cli::JobResult notStarted = Ended("/in/later.rm", "Not started");
    notStarted.started = false;

    // Quiet must give the same text on a terminal and elsewhere, so Progress() may draw nothing
    // here even when live is true.
    for (const bool live : {false, true}) {
        std::ostringstream out, display;
        cli::Report report(out, display, false, live);
        report.SetLoudness(cli::Report::Loudness::Quiet);
        for (const cli::JobResult& result : {done, skipped, failed, notStarted}) report.Finished(result);
        report.Progress({cli::RunningJob{"/in/running.rm", 50, 1, 2}});
        report.Summary({done, skipped, failed, notStarted}, true);
        EXPECT_EQ(display.str(),
                  cli::PlainLine(failed) + "\n1 done, 1 failed or stopped, 1 skipped, 1 not started (stopped)\n")
            << live;
        EXPECT_EQ(out.str(), "");
    }
}

TEST(Report, VerboseShowsTheEncodersLinesAfterTheirJob)
{
    std::ostringstream out, display;
    cli::Report report(out, display, true, false);
    cli::RunningJob job{"/in/deep/clip.rm"};
    job.number = 2;
    job.total = 5;
    report.EncoderLine(job, "frame=10 fps=5");
    EXPECT_EQ(display.str(), "");  // not asked for
    report.SetLoudness(cli::Report::Loudness::Verbose);
    report.EncoderLine(job, "frame=10 fps=5");
    EXPECT_EQ(display.str(), "[2 of 5] clip.rm: frame=10 fps=5\n");
    EXPECT_EQ(out.str(), "") << "the JSON lines stay apart";
}

TEST(Report, ATerminalShowsEachFailureAsItHappensWithNamesEscaped)
{
    cli::JobResult done = Ended("/in/done.rm", "Done");
    done.output = "/out/done.mp3";
    const cli::JobResult failed = Ended("/in/bad\x1b]0;owned\x07\nname\xe9.rm", "Failed", "the encoder stopped");

    std::ostringstream out, display;
    cli::Report report(out, display, false, true);
    // Two running jobs draw two lines. The newline in the first name must come out as \x0a, or
    // that job would take up two lines on the screen and clearing two would leave one behind.
    report.Progress({cli::RunningJob{failed.source, 50, 1, 2}, cli::RunningJob{"/in/other.rm", 10, 1, 2}});
    EXPECT_NE(display.str().find("bad\\x1b]0;owned\\x07\\x0aname\\xe9.rm"), std::string::npos) << display.str();
    report.Finished(done);
    const std::size_t drawn = display.str().size();
    EXPECT_EQ(display.str().find("done.rm"), std::string::npos) << "a job done waits for the table";
    report.Finished(failed);
    // Each pair moves the cursor up one line and erases that line; two pairs take away the two
    // live lines before the failure is written in their place.
    const std::string clearTwo = "\x1b[1A\x1b[2K\x1b[1A\x1b[2K";
    EXPECT_EQ(display.str().substr(drawn),
              clearTwo +
                  "Failed      0.0 s  /in/bad\\x1b]0;owned\\x07\\x0aname\\xe9.rm: "
                  "the encoder stopped\n");
    report.Summary({done, failed}, false);
    // The search starts at the table, because the text before it holds the real escape sequences
    // that clear the live lines.
    const std::string table = display.str().substr(display.str().find("Status"));
    EXPECT_EQ(table.find_first_of("\x1b\x07"), std::string::npos) << table;
    EXPECT_NE(table.find("/in/bad\\x1b]0;owned"), std::string::npos) << "the table lists the failure again";
    EXPECT_NE(table.find("/in/done.rm -> /out/done.mp3"), std::string::npos);
    EXPECT_EQ(out.str(), "");
}

TEST(DryRun, ACommandWithControlCharactersIsQuotedSoBashReadsItBack)
{
    // Inside $'...' bash decodes \xNN, so a backslash of the name has to be doubled: the name's
    // own \x becomes \\x and is not taken for a code.
    EXPECT_EQ(cli::ShellCommandText({"/app/vtrans", "-i", "/in/it's\n\\x\xe9.rm"}),
              "/app/vtrans -i $'/in/it\\'s\\x0a\\\\x\\xe9.rm'");
}

TEST(Report, ProgressLinesComeAtMostTwiceASecondForEachJob)
{
    std::ostringstream out, display;
    cli::Report report(out, display, true, false);
    const auto at = [](int number, double elapsed, int percent) {
        cli::RunningJob job{"/in/" + std::to_string(number) + ".rm", percent, elapsed, 100};
        job.number = number;
        job.total = 2;
        return job;
    };
    report.Progress({at(1, 0.1, 0)});
    EXPECT_EQ(out.str(), "") << "not asked for";

    report.WriteProgressLines();
    std::vector<nlohmann::ordered_json> lines;
    // Empties out first, so that lines gathers just what this call adds, in order.
    const auto step = [&](const std::vector<cli::RunningJob>& running) {
        out.str("");
        report.Progress(running);
        std::istringstream written(out.str());
        for (std::string line; std::getline(written, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    };
    // The limit runs on each job's own elapsed seconds, so the test need not wait. Job 1 writes at
    // 0.1, is held back at 0.3, writes at 0.6, is held back at 0.7 and writes at 1.2; job 2 writes
    // at 0.2, is held back at 0.4 and writes at 0.7.
    step({at(1, 0.1, 0)});
    step({at(1, 0.3, 1), at(2, 0.2, 0)});
    step({at(1, 0.6, 2), at(2, 0.4, 0)});
    step({at(1, 0.7, 3), at(2, 0.7, 1)});
    step({at(1, 1.2, 4)});
    std::vector<std::pair<int, double>> shown;
    shown.reserve(lines.size());
    for (const auto& line : lines) shown.emplace_back(line["job"], line["percent"]);
    EXPECT_EQ(shown, (std::vector<std::pair<int, double>>{{1, 0}, {2, 0}, {1, 2}, {2, 1}, {1, 4}}));

    EXPECT_EQ(KeysOf(lines[0]),
              (std::vector<std::string>{"type", "job", "source", "percent", "frames", "speed", "seconds_left"}));
    EXPECT_EQ(lines[0]["type"], "progress");
    EXPECT_TRUE(lines[0]["speed"].is_null() && lines[0]["seconds_left"].is_null()) << "unknown at 0 %";
    EXPECT_TRUE(lines[0]["frames"].is_null());
    EXPECT_EQ(lines[2]["source"], "/in/1.rm");
    EXPECT_DOUBLE_EQ(lines[4]["speed"].get<double>(), 3.33);  // 4 s of the source in 1.2 s
    // 96 s of the source remain, and at 1.2 s for every 4 s they take 96 x 0.3 = 28.8 s.
    EXPECT_DOUBLE_EQ(lines[4]["seconds_left"].get<double>(), 28.8);
    EXPECT_EQ(display.str(), "") << "a display that is no terminal shows no live lines";

    cli::RunningJob counted = at(1, 5, 50);
    counted.frames = 1200;
    EXPECT_EQ(nlohmann::ordered_json::parse(cli::ProgressJsonLine(counted))["frames"], 1200);
}

TEST(AbsolutePath, StartsAtTheWorkingFolderAndResolvesDots)
{
    EXPECT_EQ(cli::AbsolutePath("a.rm", "/home/u"), "/home/u/a.rm");
    EXPECT_EQ(cli::AbsolutePath("./x/../b.rm", "/home/u"), "/home/u/b.rm");
    EXPECT_EQ(cli::AbsolutePath("/abs//c.rm", "/home/u"), "/abs/c.rm");
    EXPECT_EQ(cli::AbsolutePath("../../..", "/home/u"), "/");
}

TEST(GatherInputs, FoldersFilesAndStandardInputEachOnceWithProblemsNamed)
{
    std::string pattern = (fs::temp_directory_path() / "reelvane-cli-inputs-XXXXXX").string();
    // mkdtemp() writes the folder's final name over the X's, so pattern has to be a string that
    // can be changed.
    const fs::path root = mkdtemp(pattern.data());
    for (const char* name : {"tree/b.rm", "tree/a.RA", "tree/notes.txt", "tree/sub/a.rmvb", "loose.mp4"}) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << "x";
    }
    std::istringstream standardInput("loose.mp4\r\n\n" + (root / "tree/b.rm").string() + "\n");

    const cli::InputList list =
        cli::GatherInputs({"tree", "-", "missing.rm", "tree/a.RA"}, standardInput, root.string());
    const std::string r = root.string();
    // The subfolder's file comes before the folder's own, and notes.txt is left out. Standard
    // input adds loose.mp4 alone, as b.rm was already found, and tree/a.RA named again adds
    // nothing.
    EXPECT_EQ(list.files,
              (std::vector<std::string>{r + "/tree/sub/a.rmvb", r + "/tree/a.RA", r + "/tree/b.rm", r + "/loose.mp4"}));
    EXPECT_EQ(list.problems, std::vector<std::string>{"missing.rm: does not exist"});
    ASSERT_EQ(list.notes.size(), 1u);
    EXPECT_NE(list.notes[0].find("a.RA has the same name as " + r + "/tree/sub/a.rmvb"), std::string::npos);
    fs::remove_all(root);
}

TEST(GatherInputs, NulEndedNamesArriveWholeWhateverTheyHold)
{
    std::string pattern = (fs::temp_directory_path() / "reelvane-cli-nul-XXXXXX").string();
    const fs::path root = mkdtemp(pattern.data());
    const std::vector<std::string> names = {"quote\" -f null \"x.rm", "-dash.rm", "two\nlines.ra", "cr\r.ram",
                                            " blank .rm"};
    std::string standardInput;
    for (const std::string& name : names) {
        std::ofstream(root / name) << "x";
        // The NUL is added as a character: the string literal "\0" would add nothing, as its
        // length counts as zero.
        standardInput += name + '\0';
    }
    std::istringstream in(standardInput + '\0');  // an empty name is no name

    const cli::InputList list = cli::GatherInputs({"-"}, in, root.string(), cli::NameEnd::Nul);
    std::vector<std::string> expected;
    expected.reserve(names.size());
    for (const std::string& name : names) expected.push_back(root.string() + "/" + name);
    EXPECT_EQ(list.files, expected);
    // gtest evaluates the message only when the check fails, and then the list has a first element
    // for front() to return.
    EXPECT_TRUE(list.problems.empty()) << list.problems.front();
    fs::remove_all(root);
}
