/*
 * Finds an encoder for a codec name by looking it up in a table for video or sound and asking
 * FFmpeg whether the listed encoder is built in. MapVideoCodec and MapAudioCodec differ only in
 * the table and media type they give to MapCodec. A name outside the table is tried as an encoder
 * name itself.
 */
#include "codec_map.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace vtrans {

namespace {

// One table row: a name as the command line gives it, and the encoders to try for it in order.
struct LegacyCodec {
    // Must be in lower case, since it is compared with a lowered key.
    const char* legacy;
    CodecChoice choice;
};

const LegacyCodec VideoCodecs[] = {
    {"mpeg4", {"mpeg4", nullptr}},
    {"mpeg4_qt", {"mpeg4", nullptr}},
    {"xvid", {"libxvid", "mpeg4"}},
    {"divx", {"mpeg4", nullptr}},
    {"h264", {"libx264", "h264"}},
    {"h263", {"h263", nullptr}},
    {"h263p", {"h263p", "h263"}},
    {"msmpeg4", {"msmpeg4", nullptr}},
    {"msmpeg4v2", {"msmpeg4v2", nullptr}},
    {"rv10", {"rv10", nullptr}},
    {"rv20", {"rv20", nullptr}},
    {"mjpeg", {"mjpeg", nullptr}},
    {"mpeg1video", {"mpeg1video", nullptr}},
    {"mpeg2video", {"mpeg2video", nullptr}},
    {"wmv1x", {"wmv1", nullptr}},
    {"wmv2x", {"wmv2", nullptr}},
    // Windows Media 9 has no encoder in FFmpeg; Windows Media 8 is the
    // nearest that plays in the same players.
    {"wmv3x", {"wmv2", nullptr}},
    {"hevc", {"libx265", nullptr}},
    {"h265", {"libx265", nullptr}},
    {"vp9", {"libvpx-vp9", nullptr}},
    {"av1", {"libsvtav1", "libaom-av1"}},
};

const LegacyCodec AudioCodecs[] = {
    {"pcm_s16le", {"pcm_s16le", nullptr}}, {"mp3", {"libmp3lame", "libshine"}}, {"mp2", {"mp2", "mp2fixed"}},
    {"ac3", {"ac3", "ac3_fixed"}},         {"aac", {"aac", nullptr}},           {"mpeg4aac", {"aac", nullptr}},
    {"mpeg4aac_qt", {"aac", nullptr}},     {"vorbis", {"libvorbis", "vorbis"}}, {"wma7x", {"wmav2", nullptr}},
    {"wma", {"wmav2", nullptr}},           {"opus", {"libopus", nullptr}},      {"flac", {"flac", nullptr}},
};

// The null check lets rows without a fallback pass through here. The type check keeps a sound
// encoder's name, such as flac, from being accepted for video.
bool EncoderExists(const char* name, AVMediaType type)
{
    if (!name) return false;
    const AVCodec* c = avcodec_find_encoder_by_name(name);
    return c && c->type == type;
}

// Taking the table by reference lets N follow its size, so rows can be added freely. encoderName
// is written only when true is returned.
template <size_t N>
bool MapCodec(const LegacyCodec (&table)[N], AVMediaType type, const std::string& legacyName, std::string& encoderName)
{
    const std::string key = LowerAscii(legacyName);
    for (const auto& entry : table) {
        if (key != entry.legacy) continue;
        // For "xvid" this tries libxvid, and the fallback below then tries mpeg4.
        if (EncoderExists(entry.choice.encoder, type)) {
            encoderName = entry.choice.encoder;
            return true;
        }
        if (EncoderExists(entry.choice.fallback, type)) {
            encoderName = entry.choice.fallback;
            return true;
        }
        // A listed name ends the search even when neither encoder is built in: "hevc" without
        // libx265 fails here and is not tried as an encoder name.
        return false;
    }
    // This is how "libx264", which has no row of its own, is accepted directly.
    if (EncoderExists(key.c_str(), type)) {
        encoderName = key;
        return true;
    }
    return false;
}

}  // namespace

std::string LowerAscii(const std::string& text)
{
    // Only A to Z change, whatever the locale, so the bytes of UTF-8 text outside ASCII stay
    // intact.
    std::string out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool MapVideoCodec(const std::string& legacyName, std::string& encoderName)
{
    return MapCodec(VideoCodecs, AVMEDIA_TYPE_VIDEO, legacyName, encoderName);
}

bool MapAudioCodec(const std::string& legacyName, std::string& encoderName)
{
    return MapCodec(AudioCodecs, AVMEDIA_TYPE_AUDIO, legacyName, encoderName);
}

}  // namespace vtrans
