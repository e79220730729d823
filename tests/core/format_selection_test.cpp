// Applying an output format: every selector as the format's fill leaves it, the kept selections
// that depend on the previous format, and the reset steps around the fill.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/choice_lists.h"
#include "core/format_choices.h"
#include "fake_settings_window.h"

namespace {

using fakes::FakeSettingsWindow;
using Items = std::vector<std::string>;

// The range constructor builds each string in place, which is what allows it to go from
// string_view to std::string, a conversion that is explicit. The result owns its text and has the
// type of a selector's items, so expected and shown lists compare with a plain ==.
Items ItemsOf(std::span<const std::string_view> list) { return Items(list.begin(), list.end()); }

struct Shown {
    Items items;
    std::string text;
};

// Both checks are EXPECT, so a wrong list does not hide a wrong selection, and the selectors after
// this one are still compared. The name tells the failing selector apart, because the failure
// location is the same for every caller.
void ExpectSelector(const fakes::FakeSelector& selector, const Items& items, const std::string& text, const char* name)
{
    EXPECT_EQ(selector.items, items) << name;
    EXPECT_EQ(selector.Text(), text) << name;
}

// Each row is one format with the four video lists and the text that must be selected in each.
// Rows are looked up by format name, so their order is free, but their number must equal
// core::FormatCount: a new format needs a row here and in the audio table below.
TEST(FormatSelection, EachFormatFillsTheVideoSelectorsAsItsTableSays)
{
    namespace c = core::choices;
    // Formats that carry only sound expect empty video lists together with empty selected texts,
    // so leftovers of the start-up format's video choices would fail the row.
    const Items none;
    struct Row {
        const char* format;
        Items codecs;
        // The selected codec is a column of its own because it need not be the first item: RM
        // lists MPEG4 first but selects RV10, the sixth of seven, and WMV selects WMV3X, the last
        // of three.
        std::string codec;
        Items sizes;
        // The two DVD formats share every list in this table and differ only in this column, 724 x
        // 480 against 724 x 576. Swapping their fills would show up nowhere else in the row.
        std::string size;
        // For the MKV, HEVC, VP9 and AV1 formats this same selector holds quality levels, so their
        // expected text is a "Quality" entry and not a bitrate.
        Items bitrates;
        // Texts are compared character by character. The two blanks in RM's "384  Kbps" are part
        // of the expected value and must not be tidied on one side alone.
        std::string bitrate;
        Items rates;
        std::string rate;
    };
    const Items standardSizes = ItemsOf(c::VideoSizesStandard), aviSizes = ItemsOf(c::VideoSizesAvi),
                standardBitrates = ItemsOf(c::VideoBitratesStandard), standardRates = ItemsOf(c::FrameRatesStandard),
                discRates = ItemsOf(c::FrameRatesDisc), modernSizes = ItemsOf(c::VideoSizesModern);
    // Laid out by hand, to be read as a table.
    // clang-format off
    const Row rows[] = {
        {"AVI - Audio Video Interleave (*.avi)", {"MPEG4", "H264", "H263", "H263p"}, "MPEG4", standardSizes,
         "Original Video Size", standardBitrates, "1200 Kbps", standardRates, "Auto"},
        {"AVI - DivX Video (*.avi)", {"MPEG4"}, "MPEG4", aviSizes, "Original Video Size", standardBitrates,
         "1200 Kbps", standardRates, "Auto"},
        {"AVI - XviD Video (*.avi)", {"XVID"}, "XVID", aviSizes, "Original Video Size", standardBitrates,
         "1200 Kbps", standardRates, "Auto"},
        {"DVD (*.vob)", {"MPEG2VIDEO"}, "MPEG2VIDEO", ItemsOf(c::VideoSizesDvd), "724 x 480", {"6000 Kbps"},
         "6000 Kbps", discRates, "29.97 fps [NTSC]"},
        {"DVD MPEG-2 Format (*.vob)", {"MPEG2VIDEO"}, "MPEG2VIDEO", ItemsOf(c::VideoSizesDvd), "724 x 576",
         {"6000 Kbps"}, "6000 Kbps", discRates, "29.97 fps [NTSC]"},
        {"MOV - QuickTime Video (*.mov)", {"MPEG4_QT"}, "MPEG4_QT", standardSizes, "Original Video Size",
         standardBitrates, "1200 Kbps", standardRates, "Auto"},
        {"MP4 - MPEG4 Video (*.mp4)", {"MPEG4", "XVid", "H264"}, "MPEG4", standardSizes, "Original Video Size",
         standardBitrates, "1200 Kbps", standardRates, "Auto"},
        {"MP4 - MPEG4 AVC Video (*.mp4)", {"H264"}, "H264", {"160 x 112", "320 x 240", "368 x 208"}, "368 x 208",
         ItemsOf(c::VideoBitratesAvc), "1200 Kbps", {"29.97 fps"}, "29.97 fps"},
        {"MPEG-1 Movie (*.mpg)", {"MPEG1VIDEO"}, "MPEG1VIDEO", standardSizes, "Original Video Size", standardBitrates,
         "1200 Kbps", standardRates, "29.97 fps"},
        {"MPEG-2 Movie (*.mpg)", {"MPEG2VIDEO"}, "MPEG2VIDEO", standardSizes, "Original Video Size", standardBitrates,
         "1200 Kbps", standardRates, "29.97 fps"},
        {"RM - Real Video (*.rm)", {"MPEG4", "MSMPEG4", "MSMPEG4V2", "H263", "H263P", "RV10", "MJPEG"}, "RV10",
         standardSizes, "320 x 240 (VGA)", ItemsOf(c::VideoBitratesRm), "384  Kbps", standardRates, "Auto"},
        {"Super Video CD (*.mpg)", {"MPEG2VIDEO"}, "MPEG2VIDEO", ItemsOf(c::VideoSizesVcd), "480 x 480",
         {"2040 Kbps"}, "2040 Kbps", discRates, "29.97 fps [NTSC]"},
        {"Video CD (*.mpg)", {"MPEG1VIDEO"}, "MPEG1VIDEO", ItemsOf(c::VideoSizesVcd), "352 x 240", {"1150 Kbps"},
         "1150 Kbps", discRates, "29.97 fps [NTSC]"},
        {"WMV - Windows Media Video (*.wmv)", {"WMV1X", "WMV2X", "WMV3X"}, "WMV3X", standardSizes,
         "320 x 240 (VGA)", standardBitrates, "1200 Kbps", standardRates, "Auto"},
        {"ASF - Advance Streaming Format (*.asf)", {"msmpeg4"}, "msmpeg4", standardSizes, "Original Video Size",
         ItemsOf(c::VideoBitratesAsf), "1200 Kbps", {"Auto", "14.985 fps", "29.97 fps"}, "Auto"},
        {"AAC - Advance Audio Coding (*.aac)", none, "", none, "", none, "", none, ""},
        {"M4A - Mpeg4 Audio File (*.m4a)", none, "", none, "", none, "", none, ""},
        {"MP3 - Mpeg Layer3 Audio (*.mp3)", none, "", none, "", none, "", none, ""},
        {"OGG - Ogg Vorbis Audio (*.ogg)", none, "", none, "", none, "", none, ""},
        {"RA - Real Audio (*.ra)", none, "", none, "", none, "", none, ""},
        {"WAV - Waveform Audio (*.wav)", none, "", none, "", none, "", none, ""},
        {"WMA - Windows Media Audio (*.wma)", none, "", none, "", none, "", none, ""},
        {"MKV - Matroska H.264 Video (*.mkv)", {"H264"}, "H264", modernSizes, "Original Video Size",
         ItemsOf(c::VideoQualitiesAvc), "Quality 20 (CRF)", standardRates, "Auto"},
        {"MKV - Matroska HEVC Video (*.mkv)", {"HEVC"}, "HEVC", modernSizes, "Original Video Size",
         ItemsOf(c::VideoQualitiesHevc), "Quality 22 (CRF)", standardRates, "Auto"},
        {"MP4 - MPEG4 HEVC Video (*.mp4)", {"HEVC"}, "HEVC", modernSizes, "Original Video Size",
         ItemsOf(c::VideoQualitiesHevc), "Quality 22 (CRF)", standardRates, "Auto"},
        {"WEBM - WebM VP9 Video (*.webm)", {"VP9"}, "VP9", modernSizes, "Original Video Size",
         ItemsOf(c::VideoQualitiesVp9), "Quality 28 (CRF)", standardRates, "Auto"},
        {"WEBM - WebM AV1 Video (*.webm)", {"AV1"}, "AV1", modernSizes, "Original Video Size",
         ItemsOf(c::VideoQualitiesAv1), "Quality 28 (CRF)", standardRates, "Auto"},
        {"OPUS - Opus Audio (*.opus)", none, "", none, "", none, "", none, ""},
        {"FLAC - Free Lossless Audio Codec (*.flac)", none, "", none, "", none, "", none, ""},
    };
    // clang-format on
    ASSERT_EQ(std::size(rows), static_cast<size_t>(core::FormatCount));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.format);
        // A new window for every row means each format is applied straight after the start-up
        // format. With one shared window, selections kept from the row before could leak into the
        // result and the order of the rows would matter.
        FakeSettingsWindow window;
        window.ChooseFormat(row.format);
        ExpectSelector(window.comboVideoCodec, row.codecs, row.codec, "video codec");
        ExpectSelector(window.comboVideoSize, row.sizes, row.size, "video size");
        ExpectSelector(window.comboVideoBitrate, row.bitrates, row.bitrate, "video bitrate");
        ExpectSelector(window.comboVideoFramerate, row.rates, row.rate, "frame rate");
        // The selectors stay enabled even for the formats that leave them empty: having no video
        // choices is shown by empty lists, not by disabling the boxes.
        for (auto* s :
             {&window.comboVideoCodec, &window.comboVideoSize, &window.comboVideoBitrate, &window.comboVideoFramerate})
            EXPECT_TRUE(s->Enabled());
    }
}

// Some formats keep parts of the sampling rate selector as the previous format left it, so these
// expectations hold only for a format chosen directly after start-up. MOV shows 48000 Hz here, yet
// shows nothing when it follows Video CD, as the test of the kept selections checks.
TEST(FormatSelection, EachFormatFillsTheAudioSelectorsAfterTheStartUpFormat)
{
    namespace c = core::choices;
    const Items standard = ItemsOf(c::SamplingRatesStandard), alternate = ItemsOf(c::SamplingRatesAlternate),
                aac = ItemsOf(c::SamplingRatesAac), opus = ItemsOf(c::SamplingRatesOpus);
    struct Row {
        const char* format;
        // The first codec is also the expected selection, so the order matters and the list must
        // not be empty: front() on an empty vector is undefined. AVI, for example, must select
        // pcm_s16le.
        Items codecs;
        // Only the selected bitrate varies between formats. The list itself is expected to be
        // AudioBitratesStandard for every row, video and audio alike, so it has no column.
        std::string bitrate;
        Items rates;
        std::string rate;
    };
    // Laid out by hand, to be read as a table.
    // clang-format off
    const Row rows[] = {
        {"AVI - Audio Video Interleave (*.avi)", {"pcm_s16le", "mp3", "mp2", "ac3"}, "128 Kbps", standard, "48000 Hz"},
        {"AVI - DivX Video (*.avi)", {"mp3", "mp2"}, "128 Kbps", standard, "48000 Hz"},
        {"AVI - XviD Video (*.avi)", {"mp3", "mp2"}, "128 Kbps", standard, "48000 Hz"},
        {"DVD (*.vob)", {"ac3", "mp2"}, "224 Kbps", ItemsOf(c::SamplingRatesDvd), "48000 Hz"},
        {"DVD MPEG-2 Format (*.vob)", {"ac3", "mp2"}, "224 Kbps", ItemsOf(c::SamplingRatesDvd), "48000 Hz"},
        {"MOV - QuickTime Video (*.mov)", {"mpeg4aac_qt"}, "128 Kbps", standard, "48000 Hz"},
        {"MP4 - MPEG4 Video (*.mp4)", {"mpeg4aac"}, "128 Kbps", standard, "44100 Hz"},
        {"MP4 - MPEG4 AVC Video (*.mp4)", {"mpeg4aac"}, "64 Kbps", alternate, "44100 Hz"},
        {"MPEG-1 Movie (*.mpg)", {"mp2", "ac3"}, "128 Kbps", standard, "48000 Hz"},
        {"MPEG-2 Movie (*.mpg)", {"mp2", "ac3"}, "128 Kbps", standard, "48000 Hz"},
        {"RM - Real Video (*.rm)", {"ac3"}, "128 Kbps", alternate, "44100 Hz"},
        {"Super Video CD (*.mpg)", {"mp2"}, "224 Kbps", {"44100 Hz"}, "44100 Hz"},
        {"Video CD (*.mpg)", {"mp2"}, "224 Kbps", {"44100 Hz"}, "44100 Hz"},
        {"WMV - Windows Media Video (*.wmv)", {"wma7x"}, "128 Kbps", standard, "48000 Hz"},
        {"AAC - Advance Audio Coding (*.aac)", {"aac"}, "128 Kbps", standard, "48000 Hz"},
        {"ASF - Advance Streaming Format (*.asf)", {"mp3"}, "128 Kbps", alternate, "48000 Hz"},
        {"M4A - Mpeg4 Audio File (*.m4a)", {"mpeg4aac"}, "128 Kbps", standard, "54000 Hz"},
        {"MP3 - Mpeg Layer3 Audio (*.mp3)", {"mp3"}, "192 Kbps", standard, "48000 Hz"},
        {"OGG - Ogg Vorbis Audio (*.ogg)", {"vorbis"}, "160 Kbps", standard, "48000 Hz"},
        {"RA - Real Audio (*.ra)", {"ac3"}, "128 Kbps", alternate, "48000 Hz"},
        {"WAV - Waveform Audio (*.wav)", {"pcm_s16le"}, "128 Kbps", alternate, "44100 Hz"},
        {"WMA - Windows Media Audio (*.wma)", {"wma7x"}, "128 Kbps", alternate, "48000 Hz"},
        {"MKV - Matroska H.264 Video (*.mkv)", {"aac"}, "128 Kbps", aac, "44100 Hz"},
        {"MKV - Matroska HEVC Video (*.mkv)", {"opus"}, "96 Kbps", opus, "48000 Hz"},
        {"MP4 - MPEG4 HEVC Video (*.mp4)", {"aac"}, "128 Kbps", aac, "44100 Hz"},
        {"WEBM - WebM VP9 Video (*.webm)", {"opus"}, "96 Kbps", opus, "48000 Hz"},
        {"WEBM - WebM AV1 Video (*.webm)", {"opus"}, "96 Kbps", opus, "48000 Hz"},
        {"OPUS - Opus Audio (*.opus)", {"opus"}, "128 Kbps", opus, "48000 Hz"},
        {"FLAC - Free Lossless Audio Codec (*.flac)", {"flac"}, "128 Kbps", ItemsOf(c::SamplingRatesFlac),
         "44100 Hz"},
    };
    // clang-format on
    ASSERT_EQ(std::size(rows), static_cast<size_t>(core::FormatCount));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.format);
        FakeSettingsWindow window;
        window.ChooseFormat(row.format);
        ExpectSelector(window.comboAudioCodec, row.codecs, row.codecs.front(), "audio codec");
        ExpectSelector(window.comboAudioBitrate, ItemsOf(c::AudioBitratesStandard), row.bitrate, "audio bitrate");
        ExpectSelector(window.comboSamplingRate, row.rates, row.rate, "sampling rate");
    }
}

// Choosing two formats in a row shows what the second one takes over from the first. A format that
// does not refill the sampling rates works on whatever list it finds, and its own selection then
// succeeds only if that list can supply it.
TEST(FormatSelection, KeptSelectionsDependOnThePreviousFormat)
{
    struct Case {
        const char* previous;
        const char* next;
        // The list expected after the second format, which may still be the first one's. After RM,
        // WMV shows RM's alternate rates, while straight after start-up it shows the standard
        // ones; 48000 Hz is selected in both cases.
        Items rates;
        std::string rate;
    };
    const Items dvd = ItemsOf(core::choices::SamplingRatesDvd);
    // Video CD leaves a list of just 44100 Hz. MOV keeps that list, has no 48000 Hz to select in
    // it and ends with an empty text. M4A after DVD fails to find its 54000 Hz in the same way,
    // but succeeds after MP3, which leaves the standard list.
    const Case cases[] = {
        {"MP3 - Mpeg Layer3 Audio (*.mp3)", "M4A - Mpeg4 Audio File (*.m4a)",
         ItemsOf(core::choices::SamplingRatesStandard), "54000 Hz"},
        {"Video CD (*.mpg)", "MOV - QuickTime Video (*.mov)", {"44100 Hz"}, ""},
        {"DVD MPEG-2 Format (*.vob)", "M4A - Mpeg4 Audio File (*.m4a)", dvd, ""},
        {"AVI - Audio Video Interleave (*.avi)", "MP4 - MPEG4 Video (*.mp4)",
         ItemsOf(core::choices::SamplingRatesStandard), "44100 Hz"},
        {"RM - Real Video (*.rm)", "WMV - Windows Media Video (*.wmv)", ItemsOf(core::choices::SamplingRatesAlternate),
         "48000 Hz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.previous) + " then " + c.next);
        FakeSettingsWindow window;
        window.ChooseFormat(c.previous);
        window.ChooseFormat(c.next);
        ExpectSelector(window.comboSamplingRate, c.rates, c.rate, "sampling rate");
        // An empty text alone could also come from a blank item, so the index is checked too: -1
        // means that nothing is selected.
        if (c.rate.empty()) {
            EXPECT_EQ(window.comboSamplingRate.ItemIndex(), -1);
        }
        // The bitrate, unlike the sampling rates, is set anew by the second format. MP3 selects
        // 192 Kbps and Video CD 224 Kbps, and both values must give way to 128 Kbps.
        EXPECT_EQ(window.comboAudioBitrate.Text(), "128 Kbps");
    }
}

// The controls are first moved by hand, so that a reset which does not run leaves a visible
// difference. Two rows are added because the format's key has to reach every row, not just the
// first.
TEST(FormatSelection, ResetsChannelVolumeAndAspectAndWritesTheKeyIntoEveryRow)
{
    FakeSettingsWindow window;
    window.AddRow("/a.rm", "320 x 240");
    window.AddRow("/b.rm", "320 x 240");
    // A marker in a neighbouring column: writing the key must touch the output column only, and
    // the last check on this window's MP3 step finds "Done" still there.
    window.rows.SetSubItem(1, core::ProgressColumn, "Done");
    window.comboAudioChannel.SetItemIndex(1);
    window.comboAspectRatio.SetItemIndex(2);
    window.trackBar1.SetPosition(9);
    // The factor is ten times the track bar's position, so 9 gives "90" and the reset position 5
    // gives "50", which the label shows as 100%. This check proves that the handler ran before the
    // format is applied.
    ASSERT_EQ(window.volumeFactor, "90");
    // Counted before the format is chosen, so that the later check can demand exactly one more
    // run. Setting the position without the handler would leave the factor at "90"; a second run
    // would also fail.
    const int changesBefore = window.trackBarChanges;

    window.ChooseFormat("MP3 - Mpeg Layer3 Audio (*.mp3)");
    EXPECT_EQ(window.comboAudioChannel.Text(), "Stereo");
    EXPECT_EQ(window.trackBar1.position, 5);
    EXPECT_EQ(window.trackBarChanges, changesBefore + 1) << "the change handler runs for the reset";
    EXPECT_EQ(window.label14, "100%");
    EXPECT_EQ(window.volumeFactor, "50");
    // The blank at the end belongs to the item's text, and the comparison needs it.
    EXPECT_EQ(window.comboAspectRatio.Text(), "Original ");
    EXPECT_FALSE(window.comboAspectRatio.Enabled());
    EXPECT_EQ(window.comboOutputFormat.DropDownCount(), 27);
    // The index counts positions in the drop-down list, separators included. In the order of the
    // audio table 17 formats come before MP3, and the first separator adds one, which gives 18.
    EXPECT_EQ(window.selectedFormatIndex, 18);
    for (int row = 0; row < window.rows.RowCount(); ++row)
        EXPECT_EQ(window.rows.SubItem(row, core::OutputColumn), "MP3");
    EXPECT_EQ(window.rows.SubItem(1, core::ProgressColumn), "Done");

    // ASF has video choices and still leaves the aspect ratio disabled, so the rule is not simply
    // "audio formats only". DVD then enables it again, which shows that the state is worked out
    // anew for each format.
    window.ChooseFormat("ASF - Advance Streaming Format (*.asf)");
    EXPECT_FALSE(window.comboAspectRatio.Enabled());
    window.ChooseFormat("DVD (*.vob)");
    EXPECT_TRUE(window.comboAspectRatio.Enabled());
    EXPECT_EQ(window.rows.SubItem(0, core::OutputColumn), "VOB");
}

// Applying a separator first resets channel, volume and aspect ratio, and only then goes back to
// the last real format. The user's channel and volume are therefore lost, while the format's own
// selectors and the rows' key survive. Moving the refusal ahead of the resets would break the
// checks on "Stereo" and "50".
TEST(FormatSelection, TheSeparatorIsRefusedAfterTheResetSteps)
{
    FakeSettingsWindow window;
    window.AddRow("/a.rm", "320 x 240");
    window.ChooseFormat("OGG - Ogg Vorbis Audio (*.ogg)");
    window.comboAudioChannel.SetItemIndex(1);
    window.trackBar1.SetPosition(2);
    // A choice other than the one OGG preselects. If the refusal filled the selectors again, 48000
    // Hz would come back in place of 8000 Hz.
    window.comboSamplingRate.SetItemIndex(0);

    // SetItemIndex only moves the selection; the format logic runs with Apply. The first separator
    // directly follows the first group of formats, so its index equals the number of formats in
    // that group.
    window.comboOutputFormat.SetItemIndex(core::VideoFormatCount);  // the user picks the separator
    window.Apply();
    EXPECT_EQ(window.comboOutputFormat.Text(), "OGG - Ogg Vorbis Audio (*.ogg)");
    EXPECT_EQ(window.selectedFormatIndex, 19);
    EXPECT_EQ(window.comboSamplingRate.Text(), "8000 Hz") << "the choices stay as they were";
    EXPECT_EQ(window.rows.SubItem(0, core::OutputColumn), "OGG");
    EXPECT_EQ(window.comboAudioChannel.Text(), "Stereo");
    EXPECT_EQ(window.volumeFactor, "50");
    EXPECT_TRUE(window.comboAspectRatio.Enabled()) << "the separator's text matches no format";
}

TEST(FormatSelection, TheSecondSeparatorIsRefusedLikeTheFirst)
{
    FakeSettingsWindow window;
    window.AddRow("/a.rm", "320 x 240");
    window.ChooseFormat("WEBM - WebM VP9 Video (*.webm)");
    // Item 5 is a plain bitrate, 800 Kbps, while VP9 preselects "Quality 28 (CRF)". A second fill
    // on the way back from the separator would therefore be noticed.
    window.comboVideoBitrate.SetItemIndex(5);

    window.comboOutputFormat.SetItemIndex(23);  // the second separator
    // Guards the literal 23. If formats are added ahead of the second separator, the test stops
    // here and does not go on to apply a real format by mistake.
    ASSERT_EQ(window.comboOutputFormat.Text(), core::FormatSeparator);
    window.Apply();
    EXPECT_EQ(window.comboOutputFormat.Text(), "WEBM - WebM VP9 Video (*.webm)");
    // 25 formats and two separators come before VP9 in the list, hence 27.
    EXPECT_EQ(window.selectedFormatIndex, 27);
    EXPECT_EQ(window.comboVideoBitrate.Text(), "800 Kbps") << "the choices stay as they were";
    EXPECT_EQ(window.rows.SubItem(0, core::OutputColumn), "WEBM");
}

TEST(FormatSelection, VideoFormatsOfTodayOfferQualityLevelsFirstAndPreselectOne)
{
    for (const char* format :
         {"MKV - Matroska H.264 Video (*.mkv)", "MKV - Matroska HEVC Video (*.mkv)", "MP4 - MPEG4 HEVC Video (*.mp4)",
          "WEBM - WebM VP9 Video (*.webm)", "WEBM - WebM AV1 Video (*.webm)"}) {
        SCOPED_TRACE(format);
        FakeSettingsWindow window;
        window.ChooseFormat(format);
        const Items& items = window.comboVideoBitrate.items;
        // The first bitrate splits the list in two: what lies before it must be quality levels,
        // and from there on nothing but bitrates may follow. A quality level placed among the
        // bitrates fails the all_of check.
        const auto firstBitrate =
            std::find_if(items.begin(), items.end(), [](const std::string& item) { return item.ends_with(" Kbps"); });
        // An empty list fails here as well, because find_if then returns end(), which equals
        // begin(). Being an ASSERT, it ends the whole test, including the formats still to come.
        ASSERT_NE(firstBitrate, items.begin()) << "no quality level before the bitrates";
        for (auto item = items.begin(); item != firstBitrate; ++item) {
            EXPECT_TRUE(item->starts_with("Quality ") && item->ends_with(" (CRF)")) << *item;
        }
        EXPECT_TRUE(
            std::all_of(firstBitrate, items.end(), [](const std::string& item) { return item.ends_with(" Kbps"); }));
        EXPECT_TRUE(window.comboVideoBitrate.Text().starts_with("Quality ")) << window.comboVideoBitrate.Text();
        EXPECT_TRUE(window.comboAspectRatio.Enabled());
    }
}

// With index -1 there is no format to take a key from, so the rows get an empty one and the stored
// index becomes -1. Unlike a separator, this state is accepted: no earlier format is selected
// again.
TEST(FormatSelection, NoSelectedFormatEmptiesTheRowsKey)
{
    FakeSettingsWindow window;
    window.AddRow("/a.rm", "320 x 240");
    window.comboOutputFormat.SetItemIndex(-1);
    window.Apply();
    EXPECT_EQ(window.rows.SubItem(0, core::OutputColumn), "");
    EXPECT_EQ(window.selectedFormatIndex, -1);
    EXPECT_TRUE(window.comboAspectRatio.Enabled());
    // MPEG4 is still the start-up format's selection, so the fill was skipped and did not empty
    // the selectors.
    EXPECT_EQ(window.comboVideoCodec.Text(), "MPEG4") << "no choices change";
}

// No format is chosen here: constructing the window must already have applied the first AVI
// format. The tests that add nothing before their first ChooseFormat build on this state.
TEST(FormatSelection, TheStartUpFormatFillsTheVideoCodecs)
{
    FakeSettingsWindow window;
    EXPECT_EQ(window.comboVideoCodec.items, (Items{"MPEG4", "H264", "H263", "H263p"}));
    EXPECT_EQ(window.comboVideoCodec.Text(), "MPEG4");
}

}  // namespace
