#include "core/format_catalogue.h"
#include "core/recipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "fake_controls.h"

using fakes::FakeSelector;

namespace {

FakeSelector FilledFormatList()
{
    FakeSelector combo;
    core::FillOutputFormatList(combo);
    return combo;
}

// Runs the lookup on a list whose single item is the given text. The key passed in plays the
// caller's variable, so a lookup that finds nothing returns it as it was.
std::string KeyFor(const std::string& text, std::string key = "")
{
    FakeSelector combo;
    combo.Add(text);
    combo.SetItemIndex(0);
    core::SelectedFormatKey(combo, key);
    return key;
}

// An empty text stands for no selection: the index becomes -1 although the list has an item.
bool AllowsAspectRatioFor(const std::string& text)
{
    FakeSelector combo;
    combo.Add(text);
    combo.SetItemIndex(text.empty() ? -1 : 0);
    return core::FormatAllowsAspectRatio(combo);
}

}  // namespace

TEST(FormatCatalogue, SeparatorIsFourteenBlanksThenFiftyThreeHyphens)
{
    const std::string separator(core::FormatSeparator);
    EXPECT_EQ(separator.size(), 67u);
    EXPECT_EQ(separator, std::string(14, ' ') + std::string(53, '-'));
}

TEST(FormatCatalogue, FillPutsVideoFormatsSeparatorAudioFormatsSeparatorFormatsOfTodayAndSelectsTheFirst)
{
    FakeSelector combo;
    // An item from before the fill, which must be gone afterwards.
    combo.Add("left over");
    core::FillOutputFormatList(combo);

    // The 23 items of the original list keep their places, so stored indices keep their meaning.
    // Laid out by hand, to be read as a table.
    // clang-format off
    const std::vector<std::string> expected = {
        "AVI - Audio Video Interleave (*.avi)", "AVI - DivX Video (*.avi)", "AVI - XviD Video (*.avi)",
        "DVD (*.vob)", "DVD MPEG-2 Format (*.vob)", "MOV - QuickTime Video (*.mov)", "MP4 - MPEG4 Video (*.mp4)",
        "MP4 - MPEG4 AVC Video (*.mp4)", "MPEG-1 Movie (*.mpg)", "MPEG-2 Movie (*.mpg)", "RM - Real Video (*.rm)",
        "Super Video CD (*.mpg)", "Video CD (*.mpg)", "WMV - Windows Media Video (*.wmv)",
        std::string(core::FormatSeparator),
        "AAC - Advance Audio Coding (*.aac)", "ASF - Advance Streaming Format (*.asf)",
        "M4A - Mpeg4 Audio File (*.m4a)", "MP3 - Mpeg Layer3 Audio (*.mp3)", "OGG - Ogg Vorbis Audio (*.ogg)",
        "RA - Real Audio (*.ra)", "WAV - Waveform Audio (*.wav)", "WMA - Windows Media Audio (*.wma)",
        std::string(core::FormatSeparator),
        "MKV - Matroska H.264 Video (*.mkv)", "MKV - Matroska HEVC Video (*.mkv)", "MP4 - MPEG4 HEVC Video (*.mp4)",
        "WEBM - WebM VP9 Video (*.webm)", "WEBM - WebM AV1 Video (*.webm)", "OPUS - Opus Audio (*.opus)",
        "FLAC - Free Lossless Audio Codec (*.flac)"};
    // clang-format on
    EXPECT_EQ(combo.items, expected);
    EXPECT_EQ(combo.DropDownCount(), 31);
    EXPECT_EQ(combo.ItemIndex(), 0);
}

// The separators stand at items 14 and 23. Entry 13 is therefore item 13, entry 14 is item 15 and
// entry 22 is item 24. The bounds-checked at() turns a wrong position into a failed test instead
// of a stray read.
TEST(FormatCatalogue, ListItemOfEntrySkipsTheSeparators)
{
    const FakeSelector combo = FilledFormatList();
    for (int i = 0; i < core::FormatCount; ++i)
        EXPECT_EQ(combo.items.at(static_cast<std::size_t>(core::ListItemOfEntry(i))),
                  core::FormatCatalogue[static_cast<std::size_t>(i)].name)
            << "entry " << i;
}

// Names must be unique because the lookup goes by name; a second entry with the same text could
// never be told from the first.
TEST(FormatCatalogue, EveryFormatItemFindsExactlyOneEntryAndTheSeparatorNone)
{
    const FakeSelector combo = FilledFormatList();
    for (std::size_t i = 0; i < combo.items.size(); ++i) {
        const std::string& text = combo.items[i];
        const auto matches = std::count_if(core::FormatCatalogue.begin(), core::FormatCatalogue.end(),
                                           [&](const core::FormatEntry& e) { return e.name == text; });
        const bool separator = i == 14 || i == 23;
        EXPECT_EQ(matches, separator ? 0 : 1) << "item " << i << ": " << text;
    }
}

TEST(FormatCatalogue, KeyIsTheUpperCasedExtensionShownInTheName)
{
    for (const core::FormatEntry& entry : core::FormatCatalogue) {
        const std::string name(entry.name);
        const auto open = name.rfind("(*.");
        ASSERT_NE(open, std::string::npos) << name;
        // Skips the three characters "(*." and leaves off the closing bracket. For "DVD (*.vob)"
        // the size is 11 and open is 4, so 11 - 4 - 4 = 3 characters are taken from position 7:
        // "vob".
        std::string extension = name.substr(open + 3, name.size() - open - 4);
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        EXPECT_EQ(entry.key, extension) << name;
    }
}

TEST(FormatCatalogue, TheVideoFormatsAllowTheAspectRatioTheAudioFormatsNot)
{
    const auto audioOnlyOfToday = [](std::string_view key) { return key == "OPUS" || key == "FLAC"; };
    for (int i = 0; i < core::FormatCount; ++i) {
        const core::FormatEntry& entry = core::FormatCatalogue[static_cast<std::size_t>(i)];
        const bool video =
            i < core::VideoFormatCount || (i >= core::ClassicFormatCount && !audioOnlyOfToday(entry.key));
        EXPECT_EQ(entry.allowsAspectRatio, video) << entry.name;
    }
}

struct KeyCase {
    std::string text;
    std::string expectedKey;  // the caller passes "unchanged"
};

TEST(SelectedFormatKey, ExactTextGivesTheKeyAnythingElseLeavesTheCallersValue)
{
    const KeyCase cases[] = {
        {"AVI - XviD Video (*.avi)", "AVI"},
        {"DVD (*.vob)", "VOB"},
        {"MP4 - MPEG4 AVC Video (*.mp4)", "MP4"},
        {"Super Video CD (*.mpg)", "MPG"},
        {"ASF - Advance Streaming Format (*.asf)", "ASF"},
        {"RA - Real Audio (*.ra)", "RA"},
        {"WEBM - WebM AV1 Video (*.webm)", "WEBM"},
        {"FLAC - Free Lossless Audio Codec (*.flac)", "FLAC"},
        {std::string(core::FormatSeparator), "unchanged"},
        {"DVD  (*.vob)", "unchanged"},  // one blank too many
        {"DVD (*.vob) ", "unchanged"},  // trailing blank
        {"dvd (*.vob)", "unchanged"},  // case differs
        {"AVI - Xvid Video (*.avi)", "unchanged"},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(KeyFor(c.text, "unchanged"), c.expectedKey) << "'" << c.text << "'";
}

// The key is not cleared by the lookup; it is empty here because the variable started empty.
// Callers must set it before the call.
TEST(SelectedFormatKey, NoSelectionGivesTheEmptyKeyCallersPass)
{
    FakeSelector combo = FilledFormatList();
    combo.SetItemIndex(-1);
    std::string key;
    core::SelectedFormatKey(combo, key);
    EXPECT_EQ(key, "");
}

TEST(FormatAllowsAspectRatio, FalseOnlyForAnExactAudioSectionName)
{
    const std::pair<std::string, bool> cases[] = {
        {"AVI - Audio Video Interleave (*.avi)", true},
        {"WMV - Windows Media Video (*.wmv)", true},
        {"ASF - Advance Streaming Format (*.asf)", false},
        {"WAV - Waveform Audio (*.wav)", false},
        {"MP3 - Mpeg Layer3 Audio (*.mp3)", false},
        {"OPUS - Opus Audio (*.opus)", false},
        {"MKV - Matroska HEVC Video (*.mkv)", true},
        {"mp3 - Mpeg Layer3 Audio (*.mp3)", true},  // matches nothing
        {"MP3 - Mpeg Layer3 Audio  (*.mp3)", true},  // matches nothing
        {std::string(core::FormatSeparator), true},
        {"", true},
    };
    for (const auto& [text, allows] : cases) EXPECT_EQ(AllowsAspectRatioFor(text), allows) << "'" << text << "'";
}

TEST(FormatCatalogue, EveryListItemOfAFormatFindsItsEntryAndItsRecipe)
{
    for (int entry = 0; entry < core::FormatCount; ++entry) {
        const core::FormatEntry& format = core::FormatCatalogue[static_cast<std::size_t>(entry)];
        EXPECT_EQ(core::EntryOfListItem(core::ListItemOfEntry(entry)), entry) << format.name;
        ASSERT_NE(core::RecipeOf(entry), nullptr) << format.name;
        EXPECT_EQ(core::RecipeOf(entry)->format, format.name);
    }
    for (int separatorBefore : core::SeparatorsBefore)
        EXPECT_EQ(core::EntryOfListItem(core::ListItemOfEntry(separatorBefore) - 1), -1);
    for (int outside : {-1, core::FormatCount + 2}) {
        EXPECT_EQ(core::EntryOfListItem(outside), -1);
        EXPECT_EQ(core::RecipeOf(outside), nullptr);
    }
}
