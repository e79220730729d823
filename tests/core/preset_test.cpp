// Presets: names as file names and back, a preset's text read back whole, and what is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/format_selection.h"
#include "core/preset_file.h"
#include "core/preset_name.h"
#include "core/startup_choices.h"

namespace {

using core::ChoiceSheet;

// Selecting the item is not enough: ApplyOutputFormat then sets up the other lists for that
// format. Call this before Pick, because a choice made earlier may be gone from the new lists. The
// format must be given as the item's exact text.
void ChooseFormat(ChoiceSheet& sheet, const std::string& format)
{
    const auto& items = sheet.outputFormat.items;
    sheet.outputFormat.Select(static_cast<int>(std::find(items.begin(), items.end(), format) - items.begin()));
    core::ApplyOutputFormat(sheet);
}

// The assertion ends only this function, not the test that called it. If the item is missing, the
// test is marked as failed, the menu keeps its choice and the caller goes on.
void Pick(core::ChoiceMenu& menu, const std::string& item)
{
    const auto found = std::find(menu.items.begin(), menu.items.end(), item);
    ASSERT_NE(found, menu.items.end()) << item;
    menu.Select(static_cast<int>(found - menu.items.begin()));
}

ChoiceSheet Starting() { return core::StartingSheet("/home/u/Video Files"); }

// A byte that may not stand in a file name becomes % and two capital hex digits, so "/" turns into
// %2F. The percent sign is escaped itself, or "a%2Fb" and "a/b" would share a file. Only a leading
// dot is escaped. For a device name the first letter is enough, also when a dot or a blank follows
// the name: "nul.old" becomes "%6Eul.old".
TEST(PresetName, HostileNamesStayInsideTheFolderAndComeBackExactly)
{
    struct Case {
        std::string name, fileName;
    };
    const Case cases[] = {
        {"Music for the car", "Music for the car.ini"},
        {"a/b\\c", "a%2Fb%5Cc.ini"},
        {"..", "%2E..ini"},
        {".hidden", "%2Ehidden.ini"},
        {"50% louder", "50%25 louder.ini"},
        {"a%2Fb", "a%252Fb.ini"},  // what looks like an escape is the user's text
        {"x:y*?\"<>|", "x%3Ay%2A%3F%22%3C%3E%7C.ini"},
        {"CON", "%43ON.ini"},
        {"nul.old", "%6Eul.old.ini"},
        {"Com1 copy", "%43om1 copy.ini"},
        {"CONSOLE", "CONSOLE.ini"},  // only the device names themselves
        {"H\xC3\xB6rbuch", "H%C3%B6rbuch.ini"},
        {" leading blank, trailing dot.", " leading blank, trailing dot..ini"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::PresetNameProblem(c.name), "") << c.name;
        EXPECT_EQ(core::PresetFileName(c.name), c.fileName);
        // The way back must give the very same bytes, since the file name is what the preset's
        // name is read from.
        EXPECT_EQ(core::PresetNameOfFile(c.fileName), c.name);
    }
}

// The length is measured after escaping. 120 plain letters fit and 121 do not, while 41 slashes
// already come to 123 characters. A control character may also take two bytes in UTF-8, as
// \xC2\x85 does.
TEST(PresetName, NamesThatCannotBeAFileNameAreRefusedWithWhy)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "it is empty"},
        {"   ", "it is empty"},
        {"two\nlines", "it holds a line end, a tab or another control character"},
        {"tab\there", "it holds a line end, a tab or another control character"},
        {"del\x7F", "it holds a line end, a tab or another control character"},
        {"next line\xC2\x85", "it holds a line end, a tab or another control character"},
        {"latin1 \xF6", "it is not UTF-8 text"},
        {std::string(121, 'a'), "it is too long for a file name"},
        {std::string(41, '/'), "it is too long for a file name"},  // the escapes count
    };
    for (const auto& [name, problem] : cases) EXPECT_EQ(core::PresetNameProblem(name), problem) << name;
    EXPECT_EQ(core::PresetNameProblem(std::string(120, 'a')), "");
}

// A file counts as a preset only if its name is exactly what PresetFileName would write. So "%2fb"
// fails for its small hex digit, "%61" because a plain "a" needs no escape, "CON" because it
// should have one, and "tab%09" because its name would be refused.
TEST(PresetName, OnlyTheFilesThisProgramWritesArePresets)
{
    for (const char* fileName : {"notes.txt", "a.ini.x3Fa9Q", "%2fb.ini", "%4.ini", "%.ini", "CON.ini", ".hidden.ini",
                                 "%61.ini", ".ini", "tab%09.ini"})
        EXPECT_EQ(core::PresetNameOfFile(fileName), std::nullopt) << fileName;
}

// Only the letters A to Z are matched without case. The umlauts differ in their second byte and
// stay two names.
TEST(PresetName, CapitalsAloneMakeNoOtherPreset)
{
    EXPECT_TRUE(core::SamePresetName("Music", "mUSIC"));
    EXPECT_FALSE(core::SamePresetName("Music", "Musik"));
    // Escaped in the file name, so no file system takes the two for one.
    EXPECT_FALSE(core::SamePresetName("\xC3\x96l", "\xC3\xB6l"));
}

// The sheet goes to text and is read back onto another one. The choices that belong to a preset
// must come from the text, and the rest from the sheet passed in.
TEST(PresetFile, EverySettingComesBackAndTheRestStaysTheUsers)
{
    ChoiceSheet saved = Starting();
    // The format comes first because it decides which items the picks below can find.
    ChooseFormat(saved, "WMV - Windows Media Video (*.wmv)");
    Pick(saved.videoSize, "640 x 480");
    Pick(saved.videoFramerate, "25.0 fps");
    Pick(saved.audioChannels, "Mono");
    Pick(saved.aspectRatio, "16:9 (Wide Screen)");
    Pick(saved.letterBox, "None");
    saved.volumePosition = 8;
    // Blanks at both ends, quotes, a backslash and a line end: each would be lost or would break a
    // line of the file if the text were written without quoting and escaping.
    saved.outputFolder = " /media/u/Old \"Tapes\"\\\nsecond line ";
    saved.keepFolders = true;

    ChoiceSheet current = Starting();
    // These three are not part of a preset. They are set on the current sheet only, so finding
    // them in the result shows that reading left them alone.
    current.overwrite = true;
    current.jobsAtATime = 3;
    current.dropDownRows = 40;
    const core::PresetRead read = core::ReadPreset(core::PresetText(saved), current);
    // Ends the test here if reading failed, since the next line dereferences the sheet.
    ASSERT_TRUE(read.sheet) << read.problem.Filled();
    const ChoiceSheet& got = *read.sheet;
    // Pointers to members let the same three checks run on each menu: its items, its selected
    // index and whether it is switched on. A new menu that presets should carry belongs in this
    // list.
    for (auto menu : {&ChoiceSheet::outputFormat, &ChoiceSheet::videoCodec, &ChoiceSheet::videoSize,
                      &ChoiceSheet::videoBitrate, &ChoiceSheet::videoFramerate, &ChoiceSheet::audioCodec,
                      &ChoiceSheet::audioBitrate, &ChoiceSheet::audioChannels, &ChoiceSheet::samplingRate,
                      &ChoiceSheet::aspectRatio, &ChoiceSheet::letterBox}) {
        EXPECT_EQ((got.*menu).items, (saved.*menu).items);
        EXPECT_EQ((got.*menu).index, (saved.*menu).index);
        EXPECT_EQ((got.*menu).enabled, (saved.*menu).enabled);
    }
    EXPECT_EQ(got.appliedFormat, saved.appliedFormat);
    EXPECT_EQ(got.volumePosition, 8);
    EXPECT_EQ(got.outputFolder, saved.outputFolder);
    EXPECT_TRUE(got.keepFolders);
    EXPECT_TRUE(got.overwrite);
    EXPECT_EQ(got.jobsAtATime, 3);
    EXPECT_EQ(got.dropDownRows, 40);
}

// The empty and switched-off lists of an audio format must not make its own preset unreadable. The
// bit rate is picked by hand to show that a choice survives beside them.
TEST(PresetFile, AnAudioFormatsEmptyAndSwitchedOffListsComeBackAsTheFormatLeavesThem)
{
    ChoiceSheet saved = Starting();
    ChooseFormat(saved, "MP3 - Mpeg Layer3 Audio (*.mp3)");
    Pick(saved.audioBitrate, "320 Kbps");
    const core::PresetRead read = core::ReadPreset(core::PresetText(saved), Starting());
    ASSERT_TRUE(read.sheet) << read.problem.Filled();
    EXPECT_EQ(read.sheet->audioBitrate.Text(), "320 Kbps");
    EXPECT_TRUE(read.sheet->videoSize.items.empty());
    EXPECT_FALSE(read.sheet->aspectRatio.enabled);

    // Saved again by an editor of Windows.
    std::string withCarriageReturns;
    // Each line end gets a carriage return before it. If the reader kept that character as part of
    // the line, it would stand behind the closing quote and spoil the value.
    for (const char c : core::PresetText(saved))
        withCarriageReturns += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const core::PresetRead edited = core::ReadPreset(withCarriageReturns, Starting());
    ASSERT_TRUE(edited.sheet) << edited.problem.Filled();
    EXPECT_EQ(edited.sheet->audioBitrate.Text(), "320 Kbps");
    EXPECT_EQ(edited.sheet->outputFolder, saved.outputFolder);
}

// The items of this list depend on the formats chosen before, not on the last one alone. Reading
// begins from a fresh sheet that did not go through MP4, so the preset's text has to be enough to
// bring the list back.
TEST(PresetFile, AListTheFormatKeepsIsFilledAsTheFormatBeforeItHadIt)
{
    // MOV keeps the sampling rates the format before it showed; this one saw MP4 AVC's list.
    ChoiceSheet saved = Starting();
    ChooseFormat(saved, "MP4 - MPEG4 AVC Video (*.mp4)");
    ChooseFormat(saved, "MOV - QuickTime Video (*.mov)");
    // The item has two blanks before its unit, and they must survive the way through the file.
    Pick(saved.samplingRate, "8000  Hz");
    const core::PresetRead read = core::ReadPreset(core::PresetText(saved), Starting());
    ASSERT_TRUE(read.sheet) << read.problem.Filled();
    EXPECT_EQ(read.sheet->samplingRate.items, saved.samplingRate.items);
    EXPECT_EQ(read.sheet->samplingRate.Text(), "8000  Hz");
}

// Each case spoils one thing, and the message must name it. A refusal leaves the sheet empty, so
// the caller gets no half-read preset.
TEST(PresetFile, ADamagedPresetIsRefusedWithWhy)
{
    ChoiceSheet saved = Starting();
    ChooseFormat(saved, "MP3 - Mpeg Layer3 Audio (*.mp3)");
    const std::string good = core::PresetText(saved);
    // Swaps the line that begins with the given key, up to but not including its line end. An
    // empty replacement leaves a blank line, which is how the missing lines are made.
    const auto replaced = [&good](const std::string& line, const std::string& by) {
        std::string text = good;
        const std::size_t at = text.find(line);
        EXPECT_NE(at, std::string::npos) << line;
        const std::size_t end = text.find('\n', at);
        return text.replace(at, end - at, by);
    };
    // The NUL case gives its length, 8 characters and the NUL, because the string would otherwise
    // end before it. The oversized case is one byte over the limit and all blanks; it gets the
    // size message, so the size is judged before the missing section. Item 14 stands in the format
    // list and is refused all the same.
    const std::pair<std::string, std::string> cases[] = {
        {"", "it is no preset: it has no [Preset] section"},
        {"random words\n", "it is no preset: it has no [Preset] section"},
        {std::string("[Preset]\0", 9), "it holds NUL bytes"},
        {std::string(core::MaxPresetFileBytes + 1, ' '), "it is larger than 64 KiB, more than any preset"},
        {replaced("Volume=", ""), "it has no Volume line"},
        {replaced("OutputFolder=", ""), "it has no OutputFolder line"},
        {replaced("KeepFolders=", ""), "it has no KeepFolders line"},
        {replaced("KeepFolders=", "KeepFolders=yes"), "its KeepFolders \"yes\" is not a whole number from 0 to 1"},
        {replaced("Volume=", "Volume=11"), "its Volume \"11\" is not a whole number from 0 to 10"},
        {replaced("Volume=", "Volume=loud"), "its Volume \"loud\" is not a whole number from 0 to 10"},
        {replaced("OutputFormat=", "OutputFormat=\"MP9 - Future Audio (*.mp9)\""),
         "\"MP9 - Future Audio (*.mp9)\" is no output format of this version"},
        {replaced("OutputFormat=", "OutputFormat=\"" + saved.outputFormat.items[14] + "\""),
         "\"" + saved.outputFormat.items[14] + "\" is no output format of this version"},
        {replaced("AudioBitrate=", "AudioBitrate=\"999 kbps\""),
         "its AudioBitrate \"999 kbps\" is not a choice of \"MP3 - Mpeg Layer3 Audio (*.mp3)\""},
        // An audio format has no picture: neither a size nor an aspect ratio of its own.
        {replaced("VideoSize=", "VideoSize=\"320 x 240\""),
         "its VideoSize \"320 x 240\" is not a choice of \"MP3 - Mpeg Layer3 Audio (*.mp3)\""},
        {replaced("AspectRatio=", "AspectRatio=\"4:3   (Standard)\""),
         "its AspectRatio \"4:3   (Standard)\" is not a choice of \"MP3 - Mpeg Layer3 Audio (*.mp3)\""},
        {replaced("LetterBox=", "LetterBox=LetterBox"),
         "its LetterBox line is damaged: it is no text between double quotes"},
        {replaced("OutputFolder=", "OutputFolder=\"C:\\x\""),
         "its OutputFolder line is damaged: it is no text between double quotes"},
    };
    for (const auto& [text, problem] : cases) {
        const core::PresetRead read = core::ReadPreset(text, Starting());
        EXPECT_FALSE(read.sheet) << problem;
        EXPECT_EQ(read.problem.Filled(), problem);
    }
}

}  // namespace
