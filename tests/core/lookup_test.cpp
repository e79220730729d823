/*
 * Checks how typed text is turned into an entry of the format catalogue or an item of a choice
 * list. Both lookups have three outcomes: one match, several candidates with nothing picked, or
 * nothing at all. A format match may also name others of the same family, and a mistyped format
 * can be given to NearestShortForms for suggestions. Items and NamesOf turn lists and entry
 * pointers into plain strings, so that whole results can be compared, order included.
 */
#include "core/choice_lookup.h"
#include "core/choice_lists.h"
#include "core/format_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

template <typename List>
std::vector<std::string> Items(const List& list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

std::vector<std::string> NamesOf(const std::vector<const core::FormatEntry*>& entries)
{
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const core::FormatEntry* entry : entries) names.emplace_back(entry->name);
    return names;
}

}  // namespace

// Upper and lower case, blanks around the text and the punctuation inside a short form make no
// difference: "MKV H.264" and "mkv-h264" find the same entry.
TEST(LookUpFormat, ShortFormsFindOneFormat)
{
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {
        {"MP3 - Mpeg Layer3 Audio (*.mp3)", "MP3 - Mpeg Layer3 Audio (*.mp3)"},
        {"mp3", "MP3 - Mpeg Layer3 Audio (*.mp3)"},
        {"WMV", "WMV - Windows Media Video (*.wmv)"},
        {" wma ", "WMA - Windows Media Audio (*.wma)"},
        {"avc", "MP4 - MPEG4 AVC Video (*.mp4)"},
        {"DivX", "AVI - DivX Video (*.avi)"},
        {"xvid", "AVI - XviD Video (*.avi)"},
        {"quicktime", "MOV - QuickTime Video (*.mov)"},
        {"mov", "MOV - QuickTime Video (*.mov)"},
        {"vcd", "Video CD (*.mpg)"},
        {"SVCD", "Super Video CD (*.mpg)"},
        {"dvd", "DVD (*.vob)"},  // an alias wins over the name word that two DVD formats share
        {"ra", "RA - Real Audio (*.ra)"},
        // The formats of today: a word of the name or the key.
        {"vp9", "WEBM - WebM VP9 Video (*.webm)"},
        {"AV1", "WEBM - WebM AV1 Video (*.webm)"},
        {"opus", "OPUS - Opus Audio (*.opus)"},
        {"flac", "FLAC - Free Lossless Audio Codec (*.flac)"},
        // Each of them has a short form of its own, written with any punctuation or none.
        {"mkv-h264", "MKV - Matroska H.264 Video (*.mkv)"},
        {"MKV H.264", "MKV - Matroska H.264 Video (*.mkv)"},
        {"mkv-hevc", "MKV - Matroska HEVC Video (*.mkv)"},
        {"mkv.h265", "MKV - Matroska HEVC Video (*.mkv)"},
        {"mp4hevc", "MP4 - MPEG4 HEVC Video (*.mp4)"},
        {"mp4-h265", "MP4 - MPEG4 HEVC Video (*.mp4)"},
        {"webm-vp9", "WEBM - WebM VP9 Video (*.webm)"},
        {"WebM AV1", "WEBM - WebM AV1 Video (*.webm)"},
    };
    for (const auto& [typed, name] : cases) {
        const core::FormatLookup found = core::LookUpFormat(typed);
        // Has to be an ASSERT: the next line reads through entry, which is null when nothing or
        // more than one format fits.
        ASSERT_NE(found.entry, nullptr) << typed;
        EXPECT_EQ(found.entry->name, name) << typed;
        EXPECT_TRUE(found.candidates.empty()) << typed;
    }
}

// A family name is settled by picking one member, and others lists further ones in a fixed order.
// The table shows what counts as fitting: "mpg" brings in formats with that file extension, while
// "MPEG" goes by words of the name and so also lists the MP3 format, whose name holds "Mpeg".
TEST(LookUpFormat, FamilyNamesTakeTheUsualFormatAndNameTheOthers)
{
    const struct {
        const char* typed;
        const char* name;
        std::vector<std::string> others;
    } cases[] = {
        {"mp4", "MP4 - MPEG4 AVC Video (*.mp4)", {"MP4 - MPEG4 Video (*.mp4)", "MP4 - MPEG4 HEVC Video (*.mp4)"}},
        {"MKV", "MKV - Matroska H.264 Video (*.mkv)", {"MKV - Matroska HEVC Video (*.mkv)"}},
        {"matroska", "MKV - Matroska H.264 Video (*.mkv)", {"MKV - Matroska HEVC Video (*.mkv)"}},
        {"webm", "WEBM - WebM VP9 Video (*.webm)", {"WEBM - WebM AV1 Video (*.webm)"}},
        {"avi", "AVI - Audio Video Interleave (*.avi)", {"AVI - DivX Video (*.avi)", "AVI - XviD Video (*.avi)"}},
        {"mov", "MOV - QuickTime Video (*.mov)", {}},
        {"mpg", "MPEG-2 Movie (*.mpg)", {"MPEG-1 Movie (*.mpg)", "Super Video CD (*.mpg)", "Video CD (*.mpg)"}},
        {"MPEG",
         "MPEG-2 Movie (*.mpg)",
         {"DVD MPEG-2 Format (*.vob)", "MPEG-1 Movie (*.mpg)", "MP3 - Mpeg Layer3 Audio (*.mp3)"}},
        {"vob", "DVD (*.vob)", {"DVD MPEG-2 Format (*.vob)"}},
        {"mp3", "MP3 - Mpeg Layer3 Audio (*.mp3)", {}},
    };
    for (const auto& [typed, name, others] : cases) {
        const core::FormatLookup found = core::LookUpFormat(typed);
        ASSERT_NE(found.entry, nullptr) << typed;
        EXPECT_EQ(found.entry->name, name) << typed;
        EXPECT_EQ(NamesOf(found.others), others) << typed;
    }
    // Found by its full name or a word of it, a format has no others to point at.
    EXPECT_TRUE(core::LookUpFormat("MP4 - MPEG4 AVC Video (*.mp4)").others.empty());
    EXPECT_TRUE(core::LookUpFormat("divx").others.empty());
}

TEST(LookUpFormat, EveryFormatHasAShortFormOfItsOwn)
{
    // The check below compares addresses, so the loop must run over the catalogue by reference; a
    // copied entry would never equal the pointer that the lookup returns.
    for (const core::FormatEntry& entry : core::FormatCatalogue) {
        const std::vector<std::string> forms = core::ShortFormsOf(entry);
        ASSERT_FALSE(forms.empty()) << entry.name;
        for (const std::string& form : forms) EXPECT_EQ(core::LookUpFormat(form).entry, &entry) << form;
    }
    // A form that two formats list is shown for neither.
    const auto avc = core::ShortFormsOf(*core::LookUpFormat("avc").entry);
    // Plain "h264" is not among them since the Matroska H.264 format fits it too; with the
    // container in front, "mp4-h264" leads to this format alone.
    EXPECT_EQ(avc, (std::vector<std::string>{"mp4", "avc", "mp4-avc", "mp4-h264"}));
}

// Unlike a family name, these forms have no usual member to fall back on, so the lookup refuses to
// choose and hands back the candidates.
TEST(LookUpFormat, FormsThatFitSeveralListThemAndPickNone)
{
    for (const char* typed : {"video", "hevc", "H265", "mpeg4", "audio"}) {
        const core::FormatLookup found = core::LookUpFormat(typed);
        EXPECT_EQ(found.entry, nullptr) << typed;
        EXPECT_GE(found.candidates.size(), 2u) << typed;
    }
    // The names that users of other converters type list the formats they fit, never nothing.
    const std::vector<std::string> h264 = {"MP4 - MPEG4 AVC Video (*.mp4)", "MKV - Matroska H.264 Video (*.mkv)"};
    const std::vector<std::string> hevc = {"MKV - Matroska HEVC Video (*.mkv)", "MP4 - MPEG4 HEVC Video (*.mp4)"};
    // Spellings with and without punctuation must give the same list, so each pair points at one
    // of the two vectors above.
    const std::pair<const char*, const std::vector<std::string>*> listed[] = {
        {"h264", &h264}, {"H.264", &h264}, {"h-264", &h264}, {"hevc", &hevc}, {"h265", &hevc}, {"h.265", &hevc}};
    for (const auto& [typed, names] : listed) {
        const core::FormatLookup found = core::LookUpFormat(typed);
        EXPECT_EQ(found.entry, nullptr) << typed;
        EXPECT_EQ(NamesOf(found.candidates), *names) << typed;
    }
    // "mp" shows that the start of a word is not enough, and the long AVI text that a full name
    // counts only in its exact case.
    for (const char* typed : {"", "  ", "mp", "AVI - audio video interleave (*.avi)", "mkv2", "*", "."}) {
        const core::FormatLookup found = core::LookUpFormat(typed);
        EXPECT_EQ(found.entry, nullptr) << typed;
        EXPECT_TRUE(found.candidates.empty()) << typed;
    }
}

// A suggestion does not have to be the single closest form. "wmx" is one letter from both "wmv"
// and "wma", and "mkv-h246" is one swap from "mkv-h264" but two letters from "mkv-h265", yet both
// are given. A text far from the known forms, such as "zzzzzz", gets none.
TEST(NearestShortForms, SuggestsTheClosestNamesOfAMistypedFormat)
{
    const struct {
        const char* typed;
        std::vector<std::string> nearest;
    } cases[] = {
        {"mp33", {"mp3"}},
        {"MP-33", {"mp3"}},
        {"flca", {"flac"}},  // two letters swapped
        {"wmx", {"wmv", "wma"}},
        {"mkv-hevv", {"mkv-hevc"}},
        {"mkv-h246", {"mkv-h264", "mkv-h265"}},
        {"quicktim", {"quicktime"}},
        {"zzzzzz", {}},
        {"", {}},
    };
    for (const auto& [typed, nearest] : cases) EXPECT_EQ(core::NearestShortForms(typed), nearest) << typed;
}

// An item's trailing note in brackets may be left out, and so may its unit: "384" finds "384
// Kbps" and "25" finds "25 fps [PAL]".
TEST(LookUpChoice, TextWithCaseAndBlanksIgnoredOrABareNumber)
{
    const auto rmRates = Items(core::choices::VideoBitratesRm);
    const auto sizes = Items(core::choices::VideoSizesStandard);
    const auto discRates = Items(core::choices::FrameRatesDisc);
    const auto aspects = Items(core::choices::AspectRatios);
    const auto samples = Items(core::choices::SamplingRatesAlternate);
    const struct {
        const std::vector<std::string>& items;
        const char* typed;
        const char* expected;
    } cases[] = {
        {rmRates, "384 kbps", "384  Kbps"},
        {rmRates, "384", "384  Kbps"},
        {rmRates, "  1200KBPS ", "1200 Kbps"},
        {sizes, "640x480", "640 x 480"},
        {sizes, "320 X 240", "320 x 240 (VGA)"},
        {sizes, "320 x 240 (vga)", "320 x 240 (VGA)"},
        {sizes, "original video size", "Original Video Size"},
        {discRates, "25", "25 fps [PAL]"},
        {discRates, "29.97", "29.97 fps [NTSC]"},
        {discRates, "24 FPS", "24 fps"},
        {aspects, "4:3", "4:3   (Standard)"},
        {aspects, "original", "Original "},
        {samples, "8000", "8000  Hz"},
        {samples, "8000 hz", "8000  Hz"},
    };
    for (const auto& [items, typed, expected] : cases) {
        const core::ChoiceLookup found = core::LookUpChoice(items, typed);
        // A miss gives -1, which the cast below would turn into a huge index, so the test has to
        // stop here.
        ASSERT_GE(found.index, 0) << typed;
        EXPECT_EQ(items[static_cast<std::size_t>(found.index)], expected) << typed;
    }
}

TEST(LookUpChoice, NothingOrSeveralFitGiveNoItem)
{
    const auto sizes = Items(core::choices::VideoSizesStandard);
    for (const char* typed : {"", "641x480", "abc", "25.0.0"}) {
        const core::ChoiceLookup found = core::LookUpChoice(sizes, typed);
        EXPECT_EQ(found.index, -1) << typed;
        EXPECT_TRUE(found.candidates.empty()) << typed;
    }
    // The first number alone fits both sizes that are 640 wide, so they come back as candidates.
    EXPECT_EQ(core::LookUpChoice(sizes, "640").candidates, (std::vector<std::string>{"640 x 352", "640 x 480"}));
    const std::vector<std::string> standardRates = Items(core::choices::FrameRatesStandard);
    EXPECT_EQ(core::LookUpChoice(standardRates, "15").index, 2);  // "15.0 fps"
    // Numbers are compared by value, so 30 and 30.0 are equal and neither item can be preferred.
    const std::vector<std::string> twins = {"30 fps", "30.0 fps"};
    const core::ChoiceLookup both = core::LookUpChoice(twins, "30");
    EXPECT_EQ(both.index, -1);
    EXPECT_EQ(both.candidates, twins);
}
