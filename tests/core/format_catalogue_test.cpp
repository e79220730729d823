#include "core/format_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "fake_controls.h"

using fakes::FakeSelector;

namespace {

FakeSelector FilledFormatList()
{
    FakeSelector combo;
    core::FillOutputFormatList(combo);
    return combo;
}

std::string KeyFor(const std::string& text, std::string key = "")
{
    FakeSelector combo;
    combo.Add(text);
    combo.SetItemIndex(0);
    core::SelectedFormatKey(combo, key);
    return key;
}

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

TEST(FormatCatalogue, FillPutsVideoFormatsSeparatorAudioFormatsAndSelectsTheFirst)
{
    FakeSelector combo;
    combo.Add("left over");
    core::FillOutputFormatList(combo);

    ASSERT_EQ(combo.Count(), 23);
    EXPECT_EQ(combo.items[0], "AVI - Audio Video Interleave (*.avi)");
    EXPECT_EQ(combo.items[13], "WMV - Windows Media Video (*.wmv)");
    EXPECT_EQ(combo.items[14], core::FormatSeparator);
    EXPECT_EQ(combo.items[15], "AAC - Advance Audio Coding (*.aac)");
    EXPECT_EQ(combo.items[22], "WMA - Windows Media Audio (*.wma)");
    EXPECT_EQ(combo.DropDownCount(), 23);
    EXPECT_EQ(combo.ItemIndex(), 0);
}

TEST(FormatCatalogue, EveryFormatItemFindsExactlyOneEntryAndTheSeparatorNone)
{
    const FakeSelector combo = FilledFormatList();
    for (int i = 0; i < combo.Count(); ++i) {
        const std::string& text = combo.items[i];
        const auto matches = std::count_if(core::FormatCatalogue.begin(), core::FormatCatalogue.end(),
                                           [&](const core::FormatEntry& e) { return e.name == text; });
        EXPECT_EQ(matches, i == core::VideoFormatCount ? 0 : 1) << "item " << i << ": " << text;
    }
}

TEST(FormatCatalogue, KeyIsTheUpperCasedExtensionShownInTheName)
{
    for (const core::FormatEntry& entry : core::FormatCatalogue) {
        const std::string name(entry.name);
        const auto open = name.rfind("(*.");
        ASSERT_NE(open, std::string::npos) << name;
        std::string extension = name.substr(open + 3, name.size() - open - 4);
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        EXPECT_EQ(entry.key, extension) << name;
    }
}

TEST(FormatCatalogue, OnlyTheVideoSectionAllowsTheAspectRatio)
{
    for (int i = 0; i < core::FormatCount; ++i) {
        EXPECT_EQ(core::FormatCatalogue[i].AllowsAspectRatio, i < core::VideoFormatCount)
            << core::FormatCatalogue[i].name;
    }
}

struct KeyCase {
    std::string text;
    std::string expectedKey;   // the caller passes "unchanged"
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
        {std::string(core::FormatSeparator), "unchanged"},
        {"DVD  (*.vob)", "unchanged"},                    // one blank too many
        {"DVD (*.vob) ", "unchanged"},                    // trailing blank
        {"dvd (*.vob)", "unchanged"},                     // case differs
        {"AVI - Xvid Video (*.avi)", "unchanged"},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(KeyFor(c.text, "unchanged"), c.expectedKey) << "'" << c.text << "'";
}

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
        {"mp3 - Mpeg Layer3 Audio (*.mp3)", true},       // matches nothing
        {"MP3 - Mpeg Layer3 Audio  (*.mp3)", true},      // matches nothing
        {std::string(core::FormatSeparator), true},
        {"", true},
    };
    for (const auto& [text, allows] : cases) EXPECT_EQ(AllowsAspectRatioFor(text), allows) << "'" << text << "'";
}
