/*
 * Sets the seven video and audio selectors to what the chosen output format offers. A constant
 * table holds one row per format and one instruction per selector; the row is found by the
 * format's exact name, and Apply carries out its instructions one selector at a time. The rule
 * itself works on a ChoiceSheet, and the overload for real selectors only binds them to a sheet
 * and runs the same rule. Everything outside the seven, such as audio channels or aspect ratio, is
 * left to the caller.
 */
#include "core/format_choices.h"

#include <array>
#include <string>

#include "core/format_catalogue.h"

namespace core {

namespace {

using namespace choices;

// The three helpers keep the table rows short and are constexpr so that the whole table can be a
// compile-time constant. The row refers to the item list through a span and does not copy it. The
// index counts from 0, so Fill(VideoSizesDvd, 8) selects the ninth size.
constexpr SelectorFill Fill(std::span<const Item> items, int index) { return {FillAction::Fill, items, index}; }
// The items stay those of the format applied before, so what the index names depends on that
// format. Choosing MOV after Video CD, for example, selects index 5 in the sampling rates that
// Video CD filled in, or nothing if that list is shorter. A format that needs particular items has
// to use Fill.
constexpr SelectorFill Keep(int index) { return {FillAction::Keep, {}, index}; }
// Used only for the four video selectors. Keep is used only for the audio bitrate and the sampling
// rate, so it never meets a list that a row of this table has emptied. A new row should hold to
// that split.
constexpr SelectorFill Empty() { return {FillAction::Empty, {}, -1}; }

// Columns: video codec, video size, video bitrate, frame rate, audio codec, audio bitrate, sampling
// rate. The audio formats leave the four video selectors empty.
constexpr std::array<FormatChoices, FormatCount> Table = {{
    {"AVI - Audio Video Interleave (*.avi)", Fill(VideoCodecsAvi, 0), Fill(VideoSizesStandard, 0),
     Fill(VideoBitratesStandard, 8), Fill(FrameRatesStandard, 0), Fill(AudioCodecsAvi, 0),
     Fill(AudioBitratesStandard, 7), Fill(SamplingRatesStandard, 5)},
    {"AVI - DivX Video (*.avi)", Fill(VideoCodecsMpeg4, 0), Fill(VideoSizesAvi, 0), Fill(VideoBitratesStandard, 8),
     Fill(FrameRatesStandard, 0), Fill(AudioCodecsMp3Mp2, 0), Fill(AudioBitratesStandard, 7),
     Fill(SamplingRatesStandard, 5)},
    {"AVI - XviD Video (*.avi)", Fill(VideoCodecsXvid, 0), Fill(VideoSizesAvi, 0), Fill(VideoBitratesStandard, 8),
     Fill(FrameRatesStandard, 0), Fill(AudioCodecsMp3Mp2, 0), Fill(AudioBitratesStandard, 7),
     Fill(SamplingRatesStandard, 5)},
    // The shared DVD size fill selects "724 x 480"; only the MPEG-2 variant goes on to "724 x 576".
    {"DVD (*.vob)", Fill(VideoCodecsMpeg2, 0), Fill(VideoSizesDvd, 8), Fill(VideoBitratesDvd, 0),
     Fill(FrameRatesDisc, 3), Fill(AudioCodecsDvd, 0), Fill(AudioBitratesStandard, 10), Fill(SamplingRatesDvd, 1)},
    {"DVD MPEG-2 Format (*.vob)", Fill(VideoCodecsMpeg2, 0), Fill(VideoSizesDvd, 9), Fill(VideoBitratesDvd, 0),
     Fill(FrameRatesDisc, 3), Fill(AudioCodecsDvd, 0), Fill(AudioBitratesStandard, 10), Fill(SamplingRatesDvd, 1)},
    {"MOV - QuickTime Video (*.mov)", Fill(VideoCodecsQuickTime, 0), Fill(VideoSizesStandard, 0),
     Fill(VideoBitratesStandard, 8), Fill(FrameRatesStandard, 0), Fill(AudioCodecsQuickTime, 0), Keep(7), Keep(5)},
    {"MP4 - MPEG4 Video (*.mp4)", Fill(VideoCodecsMp4, 0), Fill(VideoSizesStandard, 0), Fill(VideoBitratesStandard, 8),
     Fill(FrameRatesStandard, 0), Fill(AudioCodecsMpeg4Aac, 0), Keep(7), Keep(4)},
    {"MP4 - MPEG4 AVC Video (*.mp4)", Fill(VideoCodecsAvc, 0), Fill(VideoSizesAvc, 2), Fill(VideoBitratesAvc, 3),
     Fill(FrameRatesAvc, 0), Fill(AudioCodecsMpeg4Aac, 0), Fill(AudioBitratesStandard, 3),
     Fill(SamplingRatesAlternate, 4)},
    {"MPEG-1 Movie (*.mpg)", Fill(VideoCodecsMpeg1, 0), Fill(VideoSizesStandard, 0), Fill(VideoBitratesStandard, 8),
     Fill(FrameRatesStandard, 5), Fill(AudioCodecsMpeg, 0), Keep(7), Keep(5)},
    {"MPEG-2 Movie (*.mpg)", Fill(VideoCodecsMpeg2, 0), Fill(VideoSizesStandard, 0), Fill(VideoBitratesStandard, 8),
     Fill(FrameRatesStandard, 5), Fill(AudioCodecsMpeg, 0), Keep(7), Keep(5)},
    {"RM - Real Video (*.rm)", Fill(VideoCodecsRm, 5), Fill(VideoSizesStandard, 10), Fill(VideoBitratesRm, 0),
     Fill(FrameRatesStandard, 0), Fill(AudioCodecsAc3, 0), Fill(AudioBitratesStandard, 7),
     Fill(SamplingRatesAlternate, 4)},
    {"Super Video CD (*.mpg)", Fill(VideoCodecsMpeg2, 0), Fill(VideoSizesVcd, 5), Fill(VideoBitratesSvcd, 0),
     Fill(FrameRatesDisc, 3), Fill(AudioCodecsMp2, 0), Fill(AudioBitratesStandard, 10), Fill(SamplingRatesDisc, 0)},
    {"Video CD (*.mpg)", Fill(VideoCodecsMpeg1, 0), Fill(VideoSizesVcd, 2), Fill(VideoBitratesVcd, 0),
     Fill(FrameRatesDisc, 3), Fill(AudioCodecsMp2, 0), Fill(AudioBitratesStandard, 10), Fill(SamplingRatesDisc, 0)},
    {"WMV - Windows Media Video (*.wmv)", Fill(VideoCodecsWmv, 2), Fill(VideoSizesStandard, 10),
     Fill(VideoBitratesStandard, 8), Fill(FrameRatesStandard, 0), Fill(AudioCodecsWma, 0), Keep(7), Keep(5)},
    {"AAC - Advance Audio Coding (*.aac)", Empty(), Empty(), Empty(), Empty(), Fill(AudioCodecsAac, 0), Keep(7),
     Keep(5)},
    // Listed among the audio formats, yet it offers every video choice.
    {"ASF - Advance Streaming Format (*.asf)", Fill(VideoCodecsAsf, 0), Fill(VideoSizesStandard, 0),
     Fill(VideoBitratesAsf, 0), Fill(FrameRatesAsf, 0), Fill(AudioCodecsMp3, 0), Fill(AudioBitratesStandard, 7),
     Fill(SamplingRatesAlternate, 5)},
    {"M4A - Mpeg4 Audio File (*.m4a)", Empty(), Empty(), Empty(), Empty(), Fill(AudioCodecsMpeg4Aac, 0), Keep(7),
     Keep(6)},
    {"MP3 - Mpeg Layer3 Audio (*.mp3)", Empty(), Empty(), Empty(), Empty(), Fill(AudioCodecsMp3, 0),
     Fill(AudioBitratesStandard, 9), Fill(SamplingRatesStandard, 5)},
    {"OGG - Ogg Vorbis Audio (*.ogg)", Empty(), Empty(), Empty(), Empty(), Fill(AudioCodecsVorbis, 0),
     Fill(AudioBitratesStandard, 8), Fill(SamplingRatesStandard, 5)},
    {"RA - Real Audio (*.ra)", Empty(), Empty(), Empty(), Empty(), Fill(AudioCodecsAc3, 0),
     Fill(AudioBitratesStandard, 7), Fill(SamplingRatesAlternate, 5)},
    {"WAV - Waveform Audio (*.wav)", Empty(), Empty(), Empty(), Empty(), Fill(AudioCodecsPcm, 0),
     Fill(AudioBitratesStandard, 7), Fill(SamplingRatesAlternate, 4)},
    {"WMA - Windows Media Audio (*.wma)", Empty(), Empty(), Empty(), Empty(), Fill(AudioCodecsWma, 0),
     Fill(AudioBitratesStandard, 7), Fill(SamplingRatesAlternate, 5)},
    // Formats of today: each preselects a quality level that keeps what an old source shows.
    {"MKV - Matroska H.264 Video (*.mkv)", Fill(VideoCodecsAvc, 0), Fill(VideoSizesModern, 0),
     Fill(VideoQualitiesAvc, 1), Fill(FrameRatesStandard, 0), Fill(AudioCodecsAac, 0), Fill(AudioBitratesStandard, 7),
     Fill(SamplingRatesAac, 4)},
    {"MKV - Matroska HEVC Video (*.mkv)", Fill(VideoCodecsHevc, 0), Fill(VideoSizesModern, 0),
     Fill(VideoQualitiesHevc, 1), Fill(FrameRatesStandard, 0), Fill(AudioCodecsOpus, 0), Fill(AudioBitratesStandard, 5),
     Fill(SamplingRatesOpus, 4)},
    {"MP4 - MPEG4 HEVC Video (*.mp4)", Fill(VideoCodecsHevc, 0), Fill(VideoSizesModern, 0), Fill(VideoQualitiesHevc, 1),
     Fill(FrameRatesStandard, 0), Fill(AudioCodecsAac, 0), Fill(AudioBitratesStandard, 7), Fill(SamplingRatesAac, 4)},
    {"WEBM - WebM VP9 Video (*.webm)", Fill(VideoCodecsVp9, 0), Fill(VideoSizesModern, 0), Fill(VideoQualitiesVp9, 1),
     Fill(FrameRatesStandard, 0), Fill(AudioCodecsOpus, 0), Fill(AudioBitratesStandard, 5), Fill(SamplingRatesOpus, 4)},
    {"WEBM - WebM AV1 Video (*.webm)", Fill(VideoCodecsAv1, 0), Fill(VideoSizesModern, 0), Fill(VideoQualitiesAv1, 1),
     Fill(FrameRatesStandard, 0), Fill(AudioCodecsOpus, 0), Fill(AudioBitratesStandard, 5), Fill(SamplingRatesOpus, 4)},
    {"OPUS - Opus Audio (*.opus)", Empty(), Empty(), Empty(), Empty(), Fill(AudioCodecsOpus, 0),
     Fill(AudioBitratesStandard, 7), Fill(SamplingRatesOpus, 4)},
    // Lossless: the audio bitrate has no effect.
    {"FLAC - Free Lossless Audio Codec (*.flac)", Empty(), Empty(), Empty(), Empty(), Fill(AudioCodecsFlac, 0),
     Fill(AudioBitratesStandard, 7), Fill(SamplingRatesFlac, 4)},
}};

// Looks at nothing but its own instruction and menu, so one selector's result never depends on
// another's. The switch has no default: a new FillAction does nothing here until it gets its own
// case.
void Apply(const SelectorFill& fill, ChoiceMenu& menu)
{
    switch (fill.action) {
    case FillAction::Fill: menu.Fill(fill.items, fill.index); break;
    case FillAction::Keep: menu.Select(fill.index); break;
    case FillAction::Empty: menu.Empty(); break;
    }
}

}  // namespace

// A view of the table for other files, which cannot name Table itself because it has internal
// linkage. The rows have static storage, so the span stays valid for the whole run.
const std::span<const FormatChoices> FormatChoiceTable = Table;

void FillFormatChoices(ChoiceSheet& sheet)
{
    // The match is by text, not by list index, because the separators shift the items: AAC is row
    // 14 of the table but item 15 of the list.
    const std::string text = sheet.outputFormat.Text();
    for (const FormatChoices& row : Table) {
        // A row whose name differs from the catalogue's by even one character would never be
        // applied, and its format would leave the selectors as the previous one set them. The same
        // happens, as intended, for a separator.
        if (row.format != text) continue;
        // For AAC, the first four calls empty the video selectors, the fifth fills the audio
        // codecs and selects the first, and the last two keep their lists and select indices 7 and
        // 5.
        Apply(row.videoCodec, sheet.videoCodec);
        Apply(row.videoSize, sheet.videoSize);
        Apply(row.videoBitrate, sheet.videoBitrate);
        Apply(row.videoFramerate, sheet.videoFramerate);
        Apply(row.audioCodec, sheet.audioCodec);
        Apply(row.audioBitrate, sheet.audioBitrate);
        Apply(row.samplingRate, sheet.samplingRate);
        // Names are unique in the table, so the first match is the only one.
        return;
    }
}

// Pairs each selector with the sheet member that stands for it. A wrong pair would still compile,
// since the members are all menus, but would put one selector's items into another. The output
// format is not among them, so each caller adds its own binding for it.
MenuBindings BindingsOf(const ChoiceSelectors& s)
{
    return {{&ChoiceSheet::videoCodec, s.videoCodec},     {&ChoiceSheet::videoSize, s.videoSize},
            {&ChoiceSheet::videoBitrate, s.videoBitrate}, {&ChoiceSheet::videoFramerate, s.videoFramerate},
            {&ChoiceSheet::audioCodec, s.audioCodec},     {&ChoiceSheet::audioBitrate, s.audioBitrate},
            {&ChoiceSheet::samplingRate, s.samplingRate}};
}

void FillFormatChoices(Selector& outputFormat, const ChoiceSelectors& selectors)
{
    MenuBindings bindings = BindingsOf(selectors);
    // The rule reads the format's name from the sheet, so the output format selector has to be
    // bound along with the seven it changes.
    bindings.insert(bindings.begin(), {&ChoiceSheet::outputFormat, outputFormat});
    OnSelectors(bindings, [](ChoiceSheet& sheet) { FillFormatChoices(sheet); });
}

}  // namespace core
