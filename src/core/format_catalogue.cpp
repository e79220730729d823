#include "core/format_catalogue.h"

namespace core {

const std::array<FormatEntry, FormatCount> FormatCatalogue = {{
    {"AVI - Audio Video Interleave (*.avi)", "AVI", true},
    {"AVI - DivX Video (*.avi)", "AVI", true},
    {"AVI - XviD Video (*.avi)", "AVI", true},
    {"DVD (*.vob)", "VOB", true, "dvd"},
    {"DVD MPEG-2 Format (*.vob)", "VOB", true},
    {"MOV - QuickTime Video (*.mov)", "MOV", true},
    {"MP4 - MPEG4 Video (*.mp4)", "MP4", true},
    {"MP4 - MPEG4 AVC Video (*.mp4)", "MP4", true, "h264 mp4-h264"},
    {"MPEG-1 Movie (*.mpg)", "MPG", true},
    {"MPEG-2 Movie (*.mpg)", "MPG", true},
    {"RM - Real Video (*.rm)", "RM", true},
    {"Super Video CD (*.mpg)", "MPG", true, "svcd"},
    {"Video CD (*.mpg)", "MPG", true, "vcd"},
    {"WMV - Windows Media Video (*.wmv)", "WMV", true},
    // Audio section. ASF stands here although it still offers video choices.
    {"AAC - Advance Audio Coding (*.aac)", "AAC", false},
    {"ASF - Advance Streaming Format (*.asf)", "ASF", false},
    {"M4A - Mpeg4 Audio File (*.m4a)", "M4A", false},
    {"MP3 - Mpeg Layer3 Audio (*.mp3)", "MP3", false},
    {"OGG - Ogg Vorbis Audio (*.ogg)", "OGG", false},
    {"RA - Real Audio (*.ra)", "RA", false},
    {"WAV - Waveform Audio (*.wav)", "WAV", false},
    {"WMA - Windows Media Audio (*.wma)", "WMA", false},
    // Formats of today. The names leave the sound codec out, so that a short form such as "opus"
    // names the Opus audio format alone.
    {"MKV - Matroska H.264 Video (*.mkv)", "MKV", true, "h264 mkv-h264"},
    {"MKV - Matroska HEVC Video (*.mkv)", "MKV", true, "h265 mkv-hevc mkv-h265"},
    {"MP4 - MPEG4 HEVC Video (*.mp4)", "MP4", true, "h265 mp4-hevc mp4-h265"},
    {"WEBM - WebM VP9 Video (*.webm)", "WEBM", true, "webm-vp9"},
    {"WEBM - WebM AV1 Video (*.webm)", "WEBM", true, "webm-av1"},
    {"OPUS - Opus Audio (*.opus)", "OPUS", false},
    {"FLAC - Free Lossless Audio Codec (*.flac)", "FLAC", false},
}};

const FormatEntry* FindFormatEntry(std::string_view itemText)
{
    for (const FormatEntry& entry : FormatCatalogue) {
        if (entry.name == itemText) return &entry;
    }
    return nullptr;
}

int ListItemOfEntry(int entryIndex)
{
    int item = entryIndex;
    for (int before : SeparatorsBefore)
        if (entryIndex >= before) ++item;
    return item;
}

int EntryOfListItem(int item)
{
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
    ShowEveryFormat(outputFormat);
}

void ShowEveryFormat(Selector& outputFormat) { outputFormat.SetDropDownCount(outputFormat.Count()); }

void SelectedFormatKey(const Selector& outputFormat, std::string& key)
{
    if (const FormatEntry* entry = FindFormatEntry(outputFormat.Text())) key = entry->key;
}

bool FormatAllowsAspectRatio(std::string_view formatName)
{
    bool allows = true;
    for (const FormatEntry& entry : FormatCatalogue) {
        if (entry.name == formatName) allows = allows && entry.allowsAspectRatio;
    }
    return allows;
}

bool FormatAllowsAspectRatio(const Selector& outputFormat) { return FormatAllowsAspectRatio(outputFormat.Text()); }

}  // namespace core
