// The settings file: what is written, how each value is read back, and which texts are no settings file.
#include <gtest/gtest.h>
#include <random>
#include <string>

#include "core/settings_file.h"
#include "core/settings_place.h"
#include "fake_controls.h"

namespace {

// The controls the file stores, with a journal of the steps as the loader takes them.
struct SettingsBench {
    // The callbacks hold this, and controls holds pointers to the members, so a bench has to stay
    // where it was built; a copy would still act on the first one.
    SettingsBench()
    {
        folder.text = "/home/u/Video Files";
        folder.onSet = [this] { steps.push_back("folder=" + folder.text); };
        overwrite.onSet = [this] { NoteBox("overwrite", overwrite); };
        shutDown.onSet = [this] { NoteBox("shutdown", shutDown); };
        // As many items as the output format list holds.
        for (int i = 0; i < 31; ++i) format.items.push_back("format " + std::to_string(i));
        letterBox.items = {"None", "LetterBox"};
        format.SetItemIndex(0);
        letterBox.SetItemIndex(1);
        controls.outputFolder = &folder;
        controls.overwrite = &overwrite;
        controls.shutDown = &shutDown;
        // keepFolders and the two lists have no journal hook, so loading them leaves no step and
        // the tests look at their state instead.
        controls.keepFolders = &keepFolders;
        controls.outputFormat = &format;
        controls.letterBox = &letterBox;
        controls.dropDownItems = [this] { return dropDownItems; };
        controls.setDropDownItems = [this](int rows) {
            dropDownItems = rows;
            steps.push_back("rows=" + std::to_string(rows));
        };
    }

    void NoteBox(const std::string& name, const fakes::FakeCheck& box)
    {
        steps.push_back(name + (box.checked ? "=on" : "=off"));
    }

    std::vector<std::string> steps;
    fakes::FakeTextField folder;
    fakes::FakeCheck overwrite, shutDown, keepFolders;
    fakes::FakeSelector format, letterBox;
    // Differs from 1, which a missing key gives, so a 27 still there after a load shows that
    // nothing was applied.
    int dropDownItems = 27;
    core::SettingsControls controls;

    core::SettingsLoad Load(const std::string& text) { return core::ApplySettingsFileText(text, controls); }
};

// The file keeps its system's line ends, as Windows' own INI files have CR LF.
std::string WithLineEnds(std::string text)
{
#ifdef _WIN32
    // The inserted CR moves the LF from at to at + 1, so the search goes on at at + 2; from at + 1
    // it would find the same LF for ever. With an LF at 1, the LF moves to 2 and the search
    // resumes at 3.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.insert(at, 1, '\r');
#endif
    return text;
}

TEST(SettingsFile, WritesTheKeysInTheirSectionsAndOrder)
{
    SettingsBench bench;
    bench.folder.text = "/media/My Videos (2)";
    bench.overwrite.checked = true;
    bench.format.SetItemIndex(17);
    bench.letterBox.SetItemIndex(0);
    bench.dropDownItems = 40;
    // The whole text is compared, so the empty lines between sections count too. JobsAtATime=1
    // comes out although the bench connects no control for it.
    EXPECT_EQ(core::SettingsFileText(bench.controls),
              WithLineEnds("[General]\nOutputDir=/media/My Videos (2)\n\n\n"
                           "[CheckBoxes]\nOverwriteExistingFile=1\nShutDown=0\nKeepFolderStructure=0\n\n\n"
                           "[Combo]\nOutputFormat=17\nLetterBox=0\nComboDropItem=40\n\n\n"
                           "[Conversion]\nJobsAtATime=1\n"));
}

TEST(SettingsFile, NothingSelectedIsWrittenAsMinusOne)
{
    SettingsBench bench;
    bench.format.SetItemIndex(-1);
    EXPECT_NE(core::SettingsFileText(bench.controls).find(WithLineEnds("OutputFormat=-1\n")), std::string::npos);
}

TEST(SettingsFile, WhatIsWrittenReadsBackTheSame)
{
    SettingsBench saved;
    // Quotes, semicolons and equals signs mean something to many INI readers, and the first letter
    // of the last folder is outside ASCII; all have to come back unchanged.
    saved.folder.text = "/srv/Filme/Ärger & \"Quotes\"; =x";
    saved.overwrite.checked = true;
    // From here down, off, on, 22, 0 and 33 all differ from the defaults of missing keys (on, off,
    // 1, 1, 1), so a key lost on the way would show.
    saved.shutDown.checked = false;
    saved.keepFolders.checked = true;
    saved.format.SetItemIndex(22);
    saved.letterBox.SetItemIndex(0);
    saved.dropDownItems = 33;
    SettingsBench loaded;
    EXPECT_EQ(loaded.Load(core::SettingsFileText(saved.controls)), core::SettingsLoad::Applied);
    EXPECT_EQ(loaded.folder.text, saved.folder.text);
    EXPECT_TRUE(loaded.overwrite.checked);
    EXPECT_FALSE(loaded.shutDown.checked);
    EXPECT_TRUE(loaded.keepFolders.checked);
    EXPECT_EQ(loaded.format.ItemIndex(), 22);
    EXPECT_EQ(loaded.letterBox.ItemIndex(), 0);
    EXPECT_EQ(loaded.dropDownItems, 33);
}

TEST(SettingsFile, AFolderNameWithALineBreakCannotAddKeys)
{
    SettingsBench saved;
    // Written as it stands, this would end the OutputDir line and put a second [Combo] with format
    // 7 ahead of the real one.
    saved.folder.text = "/tmp/a\n[Combo]\nOutputFormat=7";
    SettingsBench loaded;
    // This result carries the proof: a loaded 7 would give DeleteFile but select index 0 as well,
    // so the index alone could not tell.
    EXPECT_EQ(loaded.Load(core::SettingsFileText(saved.controls)), core::SettingsLoad::Applied);
    EXPECT_EQ(loaded.folder.text, saved.folder.text);
    EXPECT_EQ(loaded.format.ItemIndex(), 0);
}

TEST(SettingsFile, LoadingTakesItsStepsInOrder)
{
    SettingsBench bench;
    bench.Load("[General]\nOutputDir=/v\n[CheckBoxes]\nOverwriteExistingFile=0\nShutDown=1\n"
               "[Combo]\nOutputFormat=3\nLetterBox=0\nComboDropItem=30\n");
    // The folder is cleared before it gets its value, the boxes follow, and the row count comes
    // after them. Another order fails here even when the final state is the same.
    EXPECT_EQ(bench.steps,
              (std::vector<std::string>{"folder=", "folder=/v", "overwrite=off", "shutdown=on", "rows=30"}));
    EXPECT_EQ(bench.format.ItemIndex(), 3);
    EXPECT_EQ(bench.letterBox.ItemIndex(), 0);
}

TEST(SettingsFile, OnlyTheOutputFolderGivesTheDefaultsOfTheOthers)
{
    SettingsBench bench;
    bench.letterBox.SetItemIndex(0);
    bench.keepFolders.checked = true;
    EXPECT_EQ(bench.Load("[General]\nOutputDir=/data/out\n"), core::SettingsLoad::Applied);
    EXPECT_EQ(bench.folder.text, "/data/out");
    EXPECT_TRUE(bench.overwrite.checked);
    EXPECT_TRUE(bench.shutDown.checked);
    // Unlike the two boxes before it, a file from before the option keeps the folders flat.
    EXPECT_FALSE(bench.keepFolders.checked);
    EXPECT_EQ(bench.dropDownItems, 1);  // the spin edit then keeps 26
    EXPECT_EQ(bench.format.ItemIndex(), 1);
    EXPECT_EQ(bench.letterBox.ItemIndex(), 1);
}

TEST(SettingsFile, AnEmptyFolderValueGivesAnEmptyFolder)
{
    SettingsBench bench;
    bench.Load("[General]\nOutputDir=\n");
    EXPECT_EQ(bench.folder.text, "");
}

TEST(SettingsFile, SectionsAndKeysIgnoreLetterCaseAndTheFirstOfARepeatedKeyCounts)
{
    SettingsBench bench;
    // The last section has CR LF line ends. The CR must not spoil the values: read as no integers,
    // both would become the default 1 instead of 5 and 0.
    bench.Load("[GENERAL]\noutputdir=/first\nOUTPUTDIR=/second\n[checkboxes]\nSHUTDOWN=0\n"
               "[cOmBo]\noutputformat=5\r\nletterbox=0\r\n");
    EXPECT_EQ(bench.folder.text, "/first");
    EXPECT_FALSE(bench.shutDown.checked);
    EXPECT_EQ(bench.format.ItemIndex(), 5);
    EXPECT_EQ(bench.letterBox.ItemIndex(), 0);
}

TEST(SettingsFile, IntegerValues)
{
    struct Case {
        const char* value;
        std::optional<int> number;
    };
    // Hex is read as a 32-bit pattern, so 0xFFFFFFFF is -1, while 0x100000000 needs a 33rd bit and
    // gives nothing. Decimal has to fit a signed int: 2147483647 passes, one more does not. A sign
    // goes with decimal only, directly before the digits. The whole text has to be a number, so
    // 12abc gives nothing rather than 12.
    const Case cases[] = {
        {"0", 0},           {"12", 12},          {"-1", -1},         {"+4", 4},
        {"0x10", 16},       {"0X1f", 31},        {"0xFFFFFFFF", -1}, {"2147483647", 2147483647},
        {"2147483648", {}}, {"0x100000000", {}}, {"", {}},           {"0x", {}},
        {"12abc", {}},      {"abc", {}},         {"1.5", {}},        {"- 3", {}},
        {"-0x10", {}},      {"0x-1", {}},        {"0xg", {}},        {"99999999999999999999", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(core::ParseSettingsInteger(c.value), c.number) << '"' << c.value << '"';
}

TEST(SettingsFile, ValuesThatAreNoIntegersReadAsTheirDefaults)
{
    SettingsBench bench;
    // 0x0 is a valid zero among the bad values: it turns ShutDown off and selects LetterBox 0,
    // where the defaults would be on and 1.
    bench.Load("[CheckBoxes]\nOverwriteExistingFile=yes\nShutDown=0x0\n"
               "[Combo]\nOutputFormat=MP4\nLetterBox=0x0\nComboDropItem=lots\n");
    EXPECT_TRUE(bench.overwrite.checked);
    EXPECT_FALSE(bench.shutDown.checked);
    EXPECT_EQ(bench.format.ItemIndex(), 1);
    EXPECT_EQ(bench.letterBox.ItemIndex(), 0);
    EXPECT_EQ(bench.dropDownItems, 1);
}

TEST(SettingsFile, AnyIntegerOtherThanZeroIsTrue)
{
    SettingsBench bench;
    bench.Load("[CheckBoxes]\nOverwriteExistingFile=-7\nShutDown=0x2\n");
    EXPECT_TRUE(bench.overwrite.checked);
    EXPECT_TRUE(bench.shutDown.checked);
}

TEST(SettingsFile, TheIndicesOfTheFormatsOfTodayReadBack)
{
    // 30 is the last index of the bench's 31 formats.
    for (int index : {24, 28, 30}) {
        SettingsBench saved;
        saved.format.SetItemIndex(index);
        SettingsBench loaded;
        loaded.Load(core::SettingsFileText(saved.controls));
        EXPECT_EQ(loaded.format.ItemIndex(), index);
    }
}

TEST(SettingsFile, IndexesTheListsDoNotHaveSelectNothing)
{
    SettingsBench bench;
    // 31 is one past the last format. A list index out of range ends as -1, while the row count is
    // handed on unchanged.
    bench.Load("[Combo]\nOutputFormat=31\nLetterBox=-5\nComboDropItem=100\n");
    EXPECT_EQ(bench.format.ItemIndex(), -1);
    EXPECT_EQ(bench.letterBox.ItemIndex(), -1);
    EXPECT_EQ(bench.dropDownItems, 100);  // the spin edit keeps 47 of it
}

TEST(SettingsFile, OutputFormatSevenSelectsTheFirstFormatAndAsksForTheFilesRemoval)
{
    SettingsBench bench;
    bench.letterBox.SetItemIndex(1);
    // The folder and the boxes are applied before the 7 is met, while LetterBox is left at 1. The
    // hex form shows that the number counts and not its spelling. The loader is given only text
    // and controls, so removing the file is left to its caller.
    EXPECT_EQ(bench.Load("[General]\nOutputDir=/kept\n[CheckBoxes]\nOverwriteExistingFile=0\nShutDown=0\n"
                         "[Combo]\nOutputFormat=0x7\nLetterBox=0\n"),
              core::SettingsLoad::DeleteFile);
    EXPECT_EQ(bench.format.ItemIndex(), 0);
    EXPECT_EQ(bench.letterBox.ItemIndex(), 1);  // not read
    EXPECT_EQ(bench.folder.text, "/kept");
    EXPECT_FALSE(bench.overwrite.checked);
}

// Bytes 1 to 255 from a fixed seed: binary data that happens to hold no NUL byte.
std::string RandomBytesWithoutNul(std::size_t count)
{
    std::mt19937 generator(32);
    // NUL is left out because a text with NUL bytes is refused as NulBytes even when it has no
    // section either. The type is int, as the distribution is not defined for char types.
    std::uniform_int_distribution<int> byte(1, 255);
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>(byte(generator));
    return bytes;
}

TEST(SettingsFile, WhichTextsAreSettingsFiles)
{
    using Problem = core::SettingsProblem;
    using Load = core::SettingsLoad;
    struct Case {
        const char* what;
        std::string text;
        Load load;
        Problem problem;
        // Whether loading touches the controls. The result alone does not say: an empty file is
        // Applied, yet leaves everything as it was.
        bool applies;
    };
    // Two texts depend on their lengths. The one with a late NUL passes 26, which is 8 + 15 + 3
    // characters, because without a length the string would end at the NUL and keep only the 23
    // good ones. The last text is 25 characters over the limit.
    const Case cases[] = {
        {"a good file", "[General]\nOutputDir=/v\n[Combo]\nOutputFormat=4\n", Load::Applied, Problem::None, true},
        {"garbage beside a known section", "\xff\xfe garbage \x80\x81\n[Combo]\nOutputFormat=4\n", Load::Applied,
         Problem::None, true},
        {"a known section in other letters and nothing in it", "[cOnVeRsIoN]\n", Load::Applied, Problem::None, true},
        // A new user's file, made empty by hand or by an installer: as if there were none.
        {"an empty file", "", Load::Applied, Problem::None, false},
        {"only blanks and line ends", " \r\n\n\t\n", Load::Applied, Problem::None, false},
        {"NUL bytes", std::string(4096, '\0'), Load::Refused, Problem::NulBytes, false},
        {"a NUL byte after good settings", std::string("[Combo]\nOutputFormat=4\n\0\x01\x02", 26), Load::Refused,
         Problem::NulBytes, false},
        {"random bytes", RandomBytesWithoutNul(4096), Load::Refused, Problem::NoKnownSection, false},
        {"words without sections", "just some words\nwithout = sections\n]]][[[\n", Load::Refused,
         Problem::NoKnownSection, false},
        {"keys without their section", "OutputDir=/x\nOutputFormat=3\n", Load::Refused, Problem::NoKnownSection, false},
        {"a section left open", "[Combo\nOutputFormat=3\n", Load::Refused, Problem::NoKnownSection, false},
        {"another program's profile file", "[Desktop Entry]\nName=Films\n", Load::Refused, Problem::NoKnownSection,
         false},
        {"over the limit", "[General]\nOutputDir=/big\n" + std::string(core::MaxSettingsFileBytes, 'x'), Load::Refused,
         Problem::TooLarge, false},
    };
    for (const Case& c : cases) {
        SettingsBench bench;
        const core::SettingsRead read = core::ReadSettingsFileText(c.text);
        EXPECT_EQ(read.load, c.load) << c.what;
        EXPECT_EQ(read.problem, c.problem) << c.what;
        EXPECT_EQ(core::ApplySettings(read, bench.controls), c.load) << c.what;
        // An applied text records steps, so an empty journal stands for a load that left the
        // controls alone.
        EXPECT_EQ(!bench.steps.empty(), c.applies) << c.what;
        if (!c.applies) {
            EXPECT_FALSE(bench.shutDown.checked) << c.what << ": the start-up state stays, power-off included";
            EXPECT_EQ(bench.format.ItemIndex(), 0) << c.what;
            EXPECT_EQ(bench.dropDownItems, 27) << c.what;
        }
    }
}

TEST(SettingsFile, GarbageBesideAKnownSectionGivesTheDefaultsOfWhatIsMissing)
{
    SettingsBench bench;
    // [checkboxes] alone makes this a settings file; the broken lines before it neither get the
    // text refused nor give a value. The missing row count becomes 1.
    EXPECT_EQ(bench.Load("=\n==\n[]\n[General]]\n[checkboxes]\nshutdown=0\n"), core::SettingsLoad::Applied);
    EXPECT_TRUE(bench.overwrite.checked);
    EXPECT_FALSE(bench.shutDown.checked);
    EXPECT_EQ(bench.dropDownItems, 1);
}

TEST(SettingsFile, AFileOfNearlyAMegabyteStillLoads)
{
    std::string text = "[General]\nOutputDir=/big\n[Padding]\n";
    // The loop ends once the text is within 100 bytes of the limit. A line has at most 20 bytes,
    // even with a ten-digit number, so the last one cannot carry the text over it. The loader
    // passes over the keys in [Padding].
    for (int i = 0; text.size() < core::MaxSettingsFileBytes - 100; ++i) text += "Key" + std::to_string(i) + "=value\n";
    SettingsBench bench;
    EXPECT_EQ(bench.Load(text), core::SettingsLoad::Applied);
    EXPECT_EQ(bench.folder.text, "/big");
}

TEST(SettingsPlace, ChoiceOfFolder)
{
    using core::SettingsPlace;
    using Reason = core::SettingsPlaceReason;
    struct Case {
        bool installed, writable, programFile, userFile;
        SettingsPlace read, write;
        Reason reason;
    };
    // A copy that can write beside itself prefers the program folder's file; one that cannot
    // prefers the user's. In the third row the settings are read from the user's folder but
    // written to the program folder, where the next start then finds them first, as in the fourth
    // row.
    const Case cases[] = {
        // A copy in a folder of its own: beside itself when it can write there.
        {false, true, false, false, SettingsPlace::None, SettingsPlace::ProgramFolder, Reason::ProgramFolderWritable},
        {false, true, true, false, SettingsPlace::ProgramFolder, SettingsPlace::ProgramFolder,
         Reason::ProgramFolderWritable},
        {false, true, false, true, SettingsPlace::UserFolder, SettingsPlace::ProgramFolder,
         Reason::ProgramFolderWritable},
        {false, true, true, true, SettingsPlace::ProgramFolder, SettingsPlace::ProgramFolder,
         Reason::ProgramFolderWritable},
        {false, false, false, false, SettingsPlace::None, SettingsPlace::UserFolder, Reason::ProgramFolderReadOnly},
        {false, false, true, false, SettingsPlace::ProgramFolder, SettingsPlace::UserFolder,
         Reason::ProgramFolderReadOnly},
        {false, false, false, true, SettingsPlace::UserFolder, SettingsPlace::UserFolder,
         Reason::ProgramFolderReadOnly},
        {false, false, true, true, SettingsPlace::UserFolder, SettingsPlace::UserFolder, Reason::ProgramFolderReadOnly},
        // An installed copy: the user's folder only, even when root can write the program folder
        // and a file lies there.
        {true, true, false, false, SettingsPlace::None, SettingsPlace::UserFolder, Reason::InstalledCopy},
        {true, true, true, false, SettingsPlace::None, SettingsPlace::UserFolder, Reason::InstalledCopy},
        {true, true, true, true, SettingsPlace::UserFolder, SettingsPlace::UserFolder, Reason::InstalledCopy},
        {true, false, false, true, SettingsPlace::UserFolder, SettingsPlace::UserFolder, Reason::InstalledCopy},
    };
    for (const Case& c : cases) {
        // The fields are in another order here than in Case, with installed last. All are bool, so
        // a swap would still compile.
        const core::SettingsPlaceFacts facts{c.writable, c.programFile, c.userFile, c.installed};
        // 0110, for example, reads as not installed, writable, a file in the program folder and
        // none in the user's.
        const std::string at = std::to_string(c.installed) + std::to_string(c.writable) +
            std::to_string(c.programFile) + std::to_string(c.userFile);
        EXPECT_EQ(core::SettingsPlaceToRead(facts), c.read) << at;
        EXPECT_EQ(core::SettingsPlaceToWrite(facts), c.write) << at;
        EXPECT_EQ(core::SettingsPlaceReasonFor(facts), c.reason) << at;
    }
}

}  // namespace
