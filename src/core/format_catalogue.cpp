/*
 * Holds the table of formats and converts between three ways of naming one: its index in the
 * table, its item in the list with separators, and its exact item text. The list is filled from
 * the table and SeparatorsBefore, and the index conversions rest on the same array, so a separator
 * moved there moves for both. The text lookups compare whole names, so a separator or an unknown
 * text matches no entry.
 */
#include "core/format_catalogue.h"

namespace core {

const std::array<FormatEntry, FormatCount> FormatCatalogue = {{
    {"AVI - Audio Video Interleave (*.avi)", "AVI", true, "avi"},
    {"AVI - DivX Video (*.avi)", "AVI", true, "divx avi-divx"},
    {"AVI - XviD Video (*.avi)", "AVI", true, "xvid avi-xvid"},
    {"DVD (*.vob)", "VOB", true, "dvd vob"},
    {"DVD MPEG-2 Format (*.vob)", "VOB", true, "dvd-mpeg2"},
    {"MOV - QuickTime Video (*.mov)", "MOV", true, "mov quicktime"},
    {"MP4 - MPEG4 Video (*.mp4)", "MP4", true, "mp4-mpeg4"},
    {"MP4 - MPEG4 AVC Video (*.mp4)", "MP4", true, "mp4 avc mp4-avc mp4-h264 h264"},
    {"MPEG-1 Movie (*.mpg)", "MPG", true, "mpeg1 mpg1"},
    {"MPEG-2 Movie (*.mpg)", "MPG", true, "mpg mpeg mpeg2 mpg2"},
    {"RM - Real Video (*.rm)", "RM", true, "rm"},
    {"Super Video CD (*.mpg)", "MPG", true, "svcd"},
    {"Video CD (*.mpg)", "MPG", true, "vcd"},
    {"WMV - Windows Media Video (*.wmv)", "WMV", true, "wmv"},
    // Audio section. ASF stands here although it still offers video choices.
    {"AAC - Advance Audio Coding (*.aac)", "AAC", false, "aac"},
    {"ASF - Advance Streaming Format (*.asf)", "ASF", false, "asf"},
    {"M4A - Mpeg4 Audio File (*.m4a)", "M4A", false, "m4a"},
    {"MP3 - Mpeg Layer3 Audio (*.mp3)", "MP3", false, "mp3"},
    {"OGG - Ogg Vorbis Audio (*.ogg)", "OGG", false, "ogg vorbis"},
    {"RA - Real Audio (*.ra)", "RA", false, "ra"},
    {"WAV - Waveform Audio (*.wav)", "WAV", false, "wav"},
    {"WMA - Windows Media Audio (*.wma)", "WMA", false, "wma"},
    // Formats of today. The names leave the sound codec out, so that a short form such as "opus"
    // names the Opus audio format alone.
    {"MKV - Matroska H.264 Video (*.mkv)", "MKV", true, "mkv matroska mkv-h264 h264"},
    {"MKV - Matroska HEVC Video (*.mkv)", "MKV", true, "mkv-hevc mkv-h265 h265"},
    {"MP4 - MPEG4 HEVC Video (*.mp4)", "MP4", true, "mp4-hevc mp4-h265 h265"},
    {"WEBM - WebM VP9 Video (*.webm)", "WEBM", true, "webm vp9 webm-vp9"},
    {"WEBM - WebM AV1 Video (*.webm)", "WEBM", true, "av1 webm-av1"},
    {"OPUS - Opus Audio (*.opus)", "OPUS", false, "opus"},
    {"FLAC - Free Lossless Audio Codec (*.flac)", "FLAC", false, "flac"},
}};

const FormatEntry* FindFormatEntry(std::string_view itemText)
{
    for (const FormatEntry& entry : FormatCatalogue) {
        // The address points into the static table, so it stays valid, and callers can tell
        // entries apart by comparing pointers.
        if (entry.name == itemText) return &entry;
    }
    return nullptr;
}

int ListItemOfEntry(int entryIndex)
{
    int item = entryIndex;
    // Adds one for each separator shown above the entry: entry 13 stays item 13, entry 14 becomes
    // item 15, and entry 22, behind both separators, becomes item 24.
    for (int before : SeparatorsBefore)
        if (entryIndex >= before) ++item;
    return item;
}

int EntryOfListItem(int item)
{
    // Searches with ListItemOfEntry itself, so the two directions cannot disagree. Items 14 and 23
    // are the separators, which no entry maps to.
    for (int entry = 0; entry < FormatCount; ++entry)
        if (ListItemOfEntry(entry) == item) return entry;
    return -1;
}

void FillOutputFormatList(ChoiceMenu& outputFormat)
{
    outputFormat.items.clear();
    for (int i = 0; i < FormatCount; ++i) {
        for (int before : SeparatorsBefore)
            if (i == before) outputFormat.items.emplace_back(FormatSeparator);
        outputFormat.items.emplace_back(FormatCatalogue[static_cast<std::size_t>(i)].name);
    }
    outputFormat.Select(0);
}

void FillOutputFormatList(Selector& outputFormat)
{
    OnSelectors({{&ChoiceSheet::outputFormat, outputFormat}},
                [](ChoiceSheet& sheet) { FillOutputFormatList(sheet.outputFormat); });
    // The count includes the separators, so this has to follow the fill: 29 formats and 2
    // separators make 31 rows.
    ShowEveryFormat(outputFormat);
}

void ShowEveryFormat(Selector& outputFormat) { outputFormat.SetDropDownCount(outputFormat.Count()); }

void SelectedFormatKey(const Selector& outputFormat, std::string& key)
{
    if (const FormatEntry* entry = FindFormatEntry(outputFormat.Text())) key = entry->key;
}

bool FormatAllowsAspectRatio(std::string_view formatName)
{
    // A text that matches no entry keeps this true, so even a separator allows the selector; an
    // audio entry or ASF turns it false.
    bool allows = true;
    for (const FormatEntry& entry : FormatCatalogue) {
        if (entry.name == formatName) allows = allows && entry.allowsAspectRatio;
    }
    return allows;
}

bool FormatAllowsAspectRatio(const Selector& outputFormat) { return FormatAllowsAspectRatio(outputFormat.Text()); }

}  // namespace core
