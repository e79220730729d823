/*
 * Picks the output container, with its default encoders and traits, from two constant tables: one
 * keyed by format name, one by file extension. ChooseContainer looks up the extension first but
 * lets a known format name decide, and then uses the extension only to narrow a shared container
 * to sound. FromRow copies the chosen row into the caller's Container, which stays untouched when
 * the result is false.
 */
#include "containers.h"

#include "codec_map.h"

namespace vtrans {

namespace {

// A row of either table. Its texts are literals and must not be null, because FromRow assigns them
// to strings.
struct ContainerRow {
    // Kept in lower case, as the lookups lower their key before comparing.
    const char* name;  // -f name or extension
    const char* muxer;
    bool audioOnly;
    // Empty in the sound-only rows, which have no video to encode.
    const char* videoEncoder;
    const char* audioEncoder;
    bool realMedia;
    bool pictureTimes;
};

// -f names first, then extensions; the first matching row wins.
const ContainerRow ByFormatName[] = {
    {"qt", "mov", false, "mpeg4", "aac", false, true},
    {"mov", "mov", false, "mpeg4", "aac", false, true},
    {"vcd", "vcd", false, "mpeg1video", "mp2", false, false},
    {"svcd", "svcd", false, "mpeg2video", "mp2", false, false},
    {"dvd", "dvd", false, "mpeg2video", "ac3", false, false},
    {"xwmv", "asf", false, "wmv2", "wmav2", false, true},
    {"asf", "asf", false, "msmpeg4", "libmp3lame", false, true},
    {"avi", "avi", false, "mpeg4", "libmp3lame", false, false},
    {"mp4", "mp4", false, "mpeg4", "aac", false, true},
    {"mpeg", "mpeg", false, "mpeg1video", "mp2", false, false},
    {"rm", "rm", false, "rv10", "ac3", true, false},
    {"mp3", "mp3", true, "", "libmp3lame", false, false},
    {"wav", "wav", true, "", "pcm_s16le", false, false},
    {"ogg", "ogg", true, "", "libvorbis", false, true},
    {"adts", "adts", true, "", "aac", false, false},
    {"ipod", "ipod", true, "", "aac", false, false},
    {"matroska", "matroska", false, "libx264", "aac", false, true},
    {"webm", "webm", false, "libvpx-vp9", "libopus", false, true},
};

// Several extensions can share a muxer and differ in the rest: wmv and wma both use asf, but only
// wmv carries video.
const ContainerRow ByExtension[] = {
    {"avi", "avi", false, "mpeg4", "libmp3lame", false, false},
    {"vob", "dvd", false, "mpeg2video", "ac3", false, false},
    {"mov", "mov", false, "mpeg4", "aac", false, true},
    {"mp4", "mp4", false, "mpeg4", "aac", false, true},
    {"mpg", "mpeg", false, "mpeg1video", "mp2", false, false},
    {"mpeg", "mpeg", false, "mpeg1video", "mp2", false, false},
    {"rm", "rm", false, "rv10", "ac3", true, false},
    {"rmvb", "rm", false, "rv10", "ac3", true, false},
    {"asf", "asf", false, "msmpeg4", "libmp3lame", false, true},
    {"wmv", "asf", false, "wmv2", "wmav2", false, true},
    {"aac", "adts", true, "", "aac", false, false},
    {"m4a", "ipod", true, "", "aac", false, false},
    {"mp3", "mp3", true, "", "libmp3lame", false, false},
    {"mp2", "mp2", true, "", "mp2", false, false},
    {"ac3", "ac3", true, "", "ac3", false, false},
    {"ogg", "ogg", true, "", "libvorbis", false, true},
    {"ra", "rm", true, "", "ac3", true, false},
    {"wav", "wav", true, "", "pcm_s16le", false, false},
    {"wma", "asf", true, "", "wmav2", false, false},
    {"mkv", "matroska", false, "libx264", "aac", false, true},
    {"webm", "webm", false, "libvpx-vp9", "libopus", false, true},
    {"opus", "opus", true, "", "libopus", false, false},
    {"flac", "flac", true, "", "flac", false, false},
};

Container FromRow(const ContainerRow& row)
{
    Container c;
    c.muxer = row.muxer;
    c.audioOnly = row.audioOnly;
    c.videoEncoder = row.videoEncoder;
    c.audioEncoder = row.audioEncoder;
    c.realMedia = row.realMedia;
    c.pictureTimes = row.pictureTimes;
    return c;
}

}  // namespace

std::string ExtensionOf(const std::string& path)
{
    // Both kinds of slash count as separators, so Windows paths work as well.
    size_t slash = path.find_last_of("/\\");
    size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/c" has no extension, while "a.b/c.MKV"
    // gives "mkv".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return LowerAscii(path.substr(dot + 1));
}

bool ChooseContainer(const std::string& formatName, const std::string& outputPath, Container& container)
{
    const std::string ext = ExtensionOf(outputPath);
    const ContainerRow* byExt = nullptr;
    // The search runs on after a match, so each extension must appear only once in the table. An
    // empty extension matches no row.
    for (const auto& row : ByExtension)
        if (ext == row.name) byExt = &row;

    const std::string name = LowerAscii(formatName);
    if (!name.empty()) {
        // A format name without a row is not an error by itself: the loop ends and the extension
        // decides below.
        for (const auto& row : ByFormatName) {
            if (name != row.name) continue;
            container = FromRow(row);
            // An audio-only extension stays audio-only inside a shared
            // container (.wma written with -f xwmv).
            if (byExt && byExt->audioOnly && container.muxer == byExt->muxer) {
                // With -f asf and a .wma path, the asf row's msmpeg4 and libmp3lame give way to no
                // video and wmav2. With -f mp4 and .m4a nothing changes here, because the muxers
                // mp4 and ipod differ.
                container.audioOnly = true;
                container.videoEncoder.clear();
                container.audioEncoder = byExt->audioEncoder;
            }
            return true;
        }
    }
    // Reached when the format name is empty or unknown, so the extension is the last thing left to
    // go by.
    if (!byExt) return false;
    container = FromRow(*byExt);
    return true;
}

}  // namespace vtrans
