/*
 * Checks how the command line becomes the choices for a batch. ParseArguments() turns the words
 * into an options record or refuses them with a text in error, and keeps settings such as
 * --abitrate as the pairs they were written in. A ChoicePanel takes a format first and settings
 * after it, judging a setting by what that format offers; a stored settings text can fill it as
 * well. The usage text is held to the panel's own table of settings.
 */
#include "cli/cli_options.h"
#include "cli/choice_panel.h"
#include "core/format_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cli::ParseArguments;

TEST(ParseArguments, ReadsEveryOptionInBothSpellings)
{
    std::string error;
    // A lone - is an input like a file name, and -- ends the options, so --odd.rm after it is an
    // input despite its dashes.
    const auto options =
        ParseArguments({"-f", "mp3", "--output=/out", "--jobs", "3", "--json", "--null", "--overwrite", "--abitrate",
                        "128", "--volume=7", "--settings", "s.ini", "a.rm", "-", "--", "--odd.rm"},
                       error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->format, "mp3");
    EXPECT_EQ(options->outputFolder, "/out");
    EXPECT_EQ(options->jobs, 3);
    EXPECT_TRUE(options->json);
    EXPECT_TRUE(options->nulNames);
    EXPECT_TRUE(options->overwrite);
    EXPECT_EQ(options->volume, 7);
    EXPECT_EQ(options->settingsFile, "s.ini");
    // The name keeps its dashes, the form in which ChoicePanel::Choose() takes it.
    EXPECT_EQ(options->settings, (std::vector<std::pair<std::string, std::string>>{{"--abitrate", "128"}}));
    EXPECT_EQ(options->inputs, (std::vector<std::string>{"a.rm", "-", "--odd.rm"}));
}

TEST(ParseArguments, RefusesWhatItDoesNotKnowAndSaysWhy)
{
    // inError is a fragment of the expected text. The word -1 must be taken as the value of
    // --volume and refused for its range, and an empty folder name is told apart from a missing
    // value.
    const struct {
        std::vector<std::string> arguments;
        const char* inError;
    } cases[] = {
        {{"--fromat", "mp3"}, "unknown option --fromat; options: --format"},
        {{"--jobs", "0"}, "from 1 to 64"},
        {{"--jobs", "two"}, "\"two\" is not a number of jobs"},
        {{"--jobs", "65"}, "from 1 to 64"},
        {{"--volume", "11"}, "from 0 to 10"},
        {{"--volume", "-1"}, "from 0 to 10"},
        {{"--format"}, "--format needs a value"},
        {{"--json=yes"}, "--json takes no value"},
        {{"--output", ""}, "--output needs a folder"},
    };
    for (const auto& [arguments, inError] : cases) {
        std::string error;
        EXPECT_FALSE(ParseArguments(arguments, error)) << arguments.front();
        EXPECT_NE(error.find(inError), std::string::npos) << error;
    }
}

TEST(ParseArguments, ReadsTheOptionsOfWhatToDoAndHowMuchToSay)
{
    std::string error;
    auto options = ParseArguments({"--skip-existing", "-n", "-q", "--list-values=mp3", "a.rm"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->skipExisting);
    EXPECT_TRUE(options->dryRun);
    EXPECT_TRUE(options->quiet);
    EXPECT_FALSE(options->verbose);
    EXPECT_EQ(options->listValues, "mp3");
    options = ParseArguments({"--progress=json", "a.rm"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->progressJson);
    EXPECT_TRUE(options->json) << "the progress lines come with the finished jobs' lines";
    options = ParseArguments({"--dry-run", "--verbose", "a.rm"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->dryRun);
    EXPECT_TRUE(options->verbose);

    // --skip-existing and --overwrite are tried in both orders, so that neither wins by coming
    // last. --progress= has an empty value, which is refused as a wrong one and not as a missing
    // one.
    const struct {
        std::vector<std::string> arguments;
        const char* inError;
    } refused[] = {
        {{"--skip-existing", "--overwrite", "a.rm"}, "--skip-existing and --overwrite contradict each other"},
        {{"--overwrite", "a.rm", "--skip-existing"}, "--skip-existing and --overwrite contradict each other"},
        {{"-q", "-v", "a.rm"}, "--quiet and --verbose contradict each other"},
        {{"--list-values"}, "--list-values needs a value"},
        {{"--dry-run=yes"}, "--dry-run takes no value"},
        {{"--skip-existing=1"}, "--skip-existing takes no value"},
        {{"--progress", "xml"}, "--progress: \"xml\" is none of: json"},
        {{"--progress="}, "--progress: \"\" is none of: json"},
        {{"--completion", "fish"}, "--completion: \"fish\" is none of: bash"},
        {{"--quite"}, "unknown option --quite; options: "},
    };
    for (const auto& [arguments, inError] : refused) {
        EXPECT_FALSE(ParseArguments(arguments, error)) << arguments.front();
        EXPECT_NE(error.find(inError), std::string::npos) << error;
    }
    // error still holds the refusal of the last case, so --quite has to stay at the end of the
    // table.
    EXPECT_NE(error.find("--quiet --verbose"), std::string::npos) << "the known options name the new ones";
}

TEST(UsageText, DescribesEveryOption)
{
    const std::string usage = cli::UsageText();
    // The last entry looks for the line of the bare --, with its line break and blanks, since --
    // alone would be found in the long options too.
    for (const char* option : {"--format", "--output", "--overwrite", "--settings", "--jobs", "--json", "--null",
                               "--volume", "--list-formats", "--help", "--version", "--skip-existing", "--dry-run",
                               "--quiet", "--verbose", "--list-values", "--preset", "--list-presets", "\n  --  "})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    for (const auto& setting : cli::ChoicePanel::Settings)
        EXPECT_NE(usage.find(setting.option), std::string::npos) << setting.option;
    // What happens when an option is left out, and how the program ends.
    for (const char* told : {"default ~/Video Files", "Default: the\n                        first of --list-formats",
                             "Exit status: 0", "130 after Ctrl-C"})
        EXPECT_NE(usage.find(told), std::string::npos) << told;
}

TEST(ChoicePanel, StartsAsTheWindowAndTakesSettingsOfTheChosenFormat)
{
    cli::ChoicePanel panel;
    EXPECT_EQ(panel.FormatName(), "AVI - Audio Video Interleave (*.avi)");
    EXPECT_EQ(panel.Sheet().letterBox.Text(), "LetterBox");
    EXPECT_EQ(panel.VolumeFactor(), "50");

    panel.ChooseFormat(*core::LookUpFormat("rm").entry);
    // Choose() returns nothing on success and a refusal with its message otherwise, so false means
    // taken. Case and the number of blanks do not matter: "384 kbps" finds the entry "384  Kbps",
    // and the entry's own text is what the sheet then shows.
    EXPECT_FALSE(panel.Choose("--vbitrate", "384 kbps"));
    EXPECT_EQ(panel.Sheet().videoBitrate.Text(), "384  Kbps");
    EXPECT_FALSE(panel.Choose("--channels", "mono"));
    EXPECT_EQ(panel.Sheet().audioChannels.Text(), "Mono");

    const auto wrong = panel.Choose("--vbitrate", "999");
    ASSERT_TRUE(wrong);
    EXPECT_NE(wrong->message.find("is not a choice of \"RM - Real Video (*.rm)\""), std::string::npos);
    EXPECT_NE(wrong->message.find("\n  3000 Kbps"), std::string::npos) << "the choices are listed";

    // An audio format has no video settings and no aspect ratio.
    panel.ChooseFormat(*core::LookUpFormat("wav").entry);
    // MPEG4 is no aspect ratio, yet the complaint must be about the missing setting and not about
    // the value.
    for (const char* option : {"--vcodec", "--aspect"}) {
        const auto refused = panel.Choose(option, "MPEG4");
        ASSERT_TRUE(refused) << option;
        EXPECT_NE(refused->message.find("has no such setting"), std::string::npos) << refused->message;
    }
}

TEST(ChoicePanel, SettingsFileGivesFolderOptionFormatAndLetterbox)
{
    cli::ChoicePanel panel;
    // The combo values are positions and not texts: 18 selects MP3, and 0 the first letterbox
    // entry, None.
    panel.ApplySettingsText("[General]\nOutputDir=/stored/out\n[CheckBoxes]\nOverwriteExistingFile=1\nShutDown=1\n"
                            "[Combo]\nOutputFormat=18\nLetterBox=0\nComboDropItem=30\n");
    EXPECT_EQ(panel.OutputFolder(), "/stored/out");
    EXPECT_TRUE(panel.Overwrite());
    EXPECT_EQ(panel.FormatName(), "MP3 - Mpeg Layer3 Audio (*.mp3)");
    EXPECT_EQ(panel.Sheet().letterBox.Text(), "None");
}
