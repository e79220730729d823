/*
 * Keeps a hand-ordered list of setting pieces and fixed texts for the output formats, and turns
 * such a list into the option text of an encoder call. RecipeOf finds a list by catalogue index;
 * JoinedOptions then walks its items, taking fixed texts from the item itself and the others from
 * the caller's CommandPieces through Text. A setting reaches the call only where the format's list
 * names its piece, so a fixed codec, bitrate or frame rate works by leaving that piece out. The
 * table and lists are constant views into static storage, so recipes can be passed around by
 * pointer and need no freeing.
 */
#include "core/recipes.h"

#include <array>

#include "core/format_catalogue.h"

namespace core {

namespace {

// These named items leave the fragment empty because the join reads it only for Piece::Fragment.
// Every recipe begins with Prefix and Input and ends with Output.
constexpr RecipeItem Prefix{Piece::Prefix, {}};
constexpr RecipeItem Input{Piece::Input, {}};
constexpr RecipeItem VideoCodec{Piece::VideoCodec, {}};
constexpr RecipeItem VideoSize{Piece::VideoSize, {}};
constexpr RecipeItem VideoBitrate{Piece::VideoBitrate, {}};
constexpr RecipeItem FrameRate{Piece::FrameRate, {}};
constexpr RecipeItem AudioBitrate{Piece::AudioBitrate, {}};
constexpr RecipeItem AudioChannels{Piece::AudioChannels, {}};
constexpr RecipeItem SampleRate{Piece::SampleRate, {}};
constexpr RecipeItem AspectAudioCodec{Piece::AspectAudioCodec, {}};
constexpr RecipeItem Output{Piece::Output, {}};
// The item keeps a view, not a copy, so pass string literals, which live as long as the program.
// Each text brings its own leading blank, since the join adds none and would otherwise run it into
// the option before.
constexpr RecipeItem F(std::string_view text) { return {Piece::Fragment, text}; }

// The recipes are laid out by hand, a piece of the call after the other.
// clang-format off
constexpr RecipeItem Avi[] = {Prefix, Input, VideoCodec, VideoBitrate, FrameRate, AspectAudioCodec,
                              AudioBitrate, SampleRate, AudioChannels, VideoSize, Output};
// Same order as Avi, but the codec is a fixed text, so the build's videoCodec piece has no effect
// on this format.
constexpr RecipeItem Xvid[] = {Prefix, Input, F(" -vcodec xvid "), VideoBitrate, FrameRate, AspectAudioCodec,
                               AudioBitrate, SampleRate, AudioChannels, VideoSize, Output};
// Serves both DVD rows of the table, so a change here alters both. Codec and bitrate are fixed,
// and a video bitrate from the settings is not used; the frame rate still is.
constexpr RecipeItem Dvd[] = {Prefix, Input, F(" -vcodec \"mpeg2video\""), F(" -b \"6000\""),
                              F(" -maxrate \"9000\" -minrate \"0\" -bufsize \"224\" "), FrameRate,
                              AspectAudioCodec, AudioBitrate, SampleRate, AudioChannels, F(" -g \"18\""),
                              VideoSize, Output};
// Both codecs are fixed and the container is named with -f, so neither VideoCodec nor
// AspectAudioCodec appears.
constexpr RecipeItem Mov[] = {Prefix, Input, F(" -vcodec \"mpeg4_qt\""), VideoBitrate, FrameRate,
                              F(" -acodec \"mpeg4aac_qt\""), AudioBitrate, SampleRate, AudioChannels, VideoSize,
                              F(" -f qt"), Output};
// Only the audio codec is fixed here; the video codec still comes from the pieces.
constexpr RecipeItem Mp4[] = {Prefix, Input, VideoCodec, VideoBitrate, FrameRate, F(" -acodec \"mpeg4aac\""),
                              AudioBitrate, SampleRate, AudioChannels, VideoSize, Output};
// The frame rate is fixed at 29.97 inside a fragment, so there is no FrameRate piece; adding one
// would give -r twice. The video bitrate still comes from the settings, beside a fixed -maxrate of
// 1500.
constexpr RecipeItem Avc[] = {Prefix, Input, F(" -bitexact -vcodec \"h264\""), VideoBitrate,
                              F(" -maxrate \"1500\" -bufsize \"1280\" -r \"29.97\""), F(" -acodec \"mpeg4aac\""),
                              AudioBitrate, SampleRate, AudioChannels,
                              F(" -g \"250\"  -qscale \"25\"  -coder \"1\""), VideoSize, Output};
// Bitrate and frame rate are both fixed, so neither setting reaches the call. Mpeg2 below differs
// only in the codec name.
constexpr RecipeItem Mpeg1[] = {Prefix, Input, F(" -vcodec \"mpeg1video\""), F(" -b \"1600\""), F(" -r \"25\""),
                                AspectAudioCodec, AudioBitrate, SampleRate, AudioChannels, VideoSize, Output};
constexpr RecipeItem Mpeg2[] = {Prefix, Input, F(" -vcodec \"mpeg2video\""), F(" -b \"1600\""), F(" -r \"25\""),
                                AspectAudioCodec, AudioBitrate, SampleRate, AudioChannels, VideoSize, Output};
// The audio codec and its bitrate of 224 share one fragment, which is why AudioBitrate is missing
// while the sample rate and channels remain.
constexpr RecipeItem Svcd[] = {Prefix, Input, F(" -vcodec \"mpeg2video\""), F(" -b \"2040\""),
                               F(" -maxrate \"2516\" -minrate \"0\" -bufsize \"224\" "), FrameRate,
                               F(" -acodec \"mp2\"  -ab \"224\""), SampleRate, AudioChannels, F(" -g \"18\""),
                               VideoSize, F(" -f svcd "), Output};
// Bitrate, maximum and minimum are all 1150, which holds the video to a constant rate. Unlike
// Svcd, the audio bitrate is taken from the settings.
constexpr RecipeItem Vcd[] = {Prefix, Input, F(" -vcodec \"mpeg1video\""),
                              F(" -b \"1150\" -maxrate \"1150\" -minrate \"1150\" -bufsize \"40\" "), FrameRate,
                              F(" -acodec \"mp2\""), AudioBitrate, SampleRate, AudioChannels, VideoSize,
                              F(" -f vcd "), Output};
constexpr RecipeItem Wmv[] = {Prefix, Input, F(" -id3v2 "), VideoCodec, VideoBitrate, FrameRate, AspectAudioCodec,
                              AudioBitrate, SampleRate, AudioChannels, VideoSize, F(" -f xwmv "), Output};
// A sound format names no video piece at all, so video settings left over in the build do not leak
// into its call.
constexpr RecipeItem Aac[] = {Prefix, Input, F(" -acodec \"aac\""), AudioBitrate, SampleRate, AudioChannels,
                              F(" -vn "), Output};
constexpr RecipeItem Asf[] = {Prefix, Input, F(" -vcodec \"msmpeg4\""), VideoBitrate, FrameRate,
                              F(" -acodec \"mp3\""), AudioBitrate, SampleRate, AudioChannels, VideoSize, Output};
constexpr RecipeItem M4a[] = {Prefix, Input, F(" -acodec \"mpeg4aac\""), AudioBitrate, SampleRate, AudioChannels,
                              F(" -vn "), Output};
constexpr RecipeItem Mp3[] = {Prefix, Input, F(" -id3v1 -id3v2 -acodec \"mp3\""), AudioBitrate, SampleRate,
                              AudioChannels, Output};
constexpr RecipeItem Ogg[] = {Prefix, Input, F(" -acodec \"vorbis\""), AudioBitrate, SampleRate, AudioChannels,
                              F(" -vn "), Output};
constexpr RecipeItem Ra[] = {Prefix, Input, F(" -acodec \"ac3\""), AudioBitrate, SampleRate, AudioChannels,
                             F(" -s 400x300"), Output};
// The codec comes from the AspectAudioCodec piece rather than a fragment, unlike the Aac, M4a,
// Mp3, Ogg, Ra and Wma recipes.
constexpr RecipeItem Wav[] = {Prefix, Input, AspectAudioCodec, AudioBitrate, SampleRate, AudioChannels,
                              F(" -vn -s 400x300"), Output};
constexpr RecipeItem Wma[] = {Prefix, Input, F(" -id3v2 -acodec \"wma7x\""), AudioBitrate, SampleRate,
                              AudioChannels, F(" -vn"), F(" -f xwmv"), Output};

// Formats of today. The video bitrate piece carries a quality level or a bitrate; the fixed
// fragment sets the encoder's speed, chosen so that HEVC, VP9 and AV1 stay practical on two cores
// (VP9's "good" class is five times slower than its real-time class for a sixth less size).
constexpr RecipeItem MkvAvc[] = {Prefix, Input, VideoCodec, VideoBitrate, F(" -preset \"medium\""), FrameRate,
                                 AspectAudioCodec, AudioBitrate, SampleRate, AudioChannels, VideoSize, Output};
// Shared by the MKV and MP4 rows for HEVC. It names no container with -f, so it suits both.
constexpr RecipeItem Hevc[] = {Prefix, Input, VideoCodec, VideoBitrate, F(" -preset \"faster\""), FrameRate,
                               AspectAudioCodec, AudioBitrate, SampleRate, AudioChannels, VideoSize, Output};
constexpr RecipeItem Vp9[] = {Prefix, Input, VideoCodec, VideoBitrate, F(" -deadline \"realtime\" -cpu-used \"6\""), FrameRate,
                              AspectAudioCodec, AudioBitrate, SampleRate, AudioChannels, VideoSize, Output};
// The preset is a number here, where the H.264 and HEVC recipes give a word; the values cannot be
// swapped between them.
constexpr RecipeItem Av1[] = {Prefix, Input, VideoCodec, VideoBitrate, F(" -preset \"10\""), FrameRate,
                              AspectAudioCodec, AudioBitrate, SampleRate, AudioChannels, VideoSize, Output};
constexpr RecipeItem Opus[] = {Prefix, Input, AspectAudioCodec, AudioBitrate, SampleRate, AudioChannels, F(" -vn "),
                               Output};
// Lossless: no audio bitrate.
constexpr RecipeItem Flac[] = {Prefix, Input, AspectAudioCodec, SampleRate, AudioChannels, F(" -vn "), Output};
// clang-format on

const std::array<Recipe, FormatCount> Table = {{
    {"AVI - Audio Video Interleave (*.avi)", Avi},
    {"AVI - DivX Video (*.avi)", Avi},
    {"AVI - XviD Video (*.avi)", Xvid},
    {"DVD (*.vob)", Dvd},
    {"DVD MPEG-2 Format (*.vob)", Dvd},
    {"MOV - QuickTime Video (*.mov)", Mov},
    {"MP4 - MPEG4 Video (*.mp4)", Mp4},
    {"MP4 - MPEG4 AVC Video (*.mp4)", Avc},
    {"MPEG-1 Movie (*.mpg)", Mpeg1},
    {"MPEG-2 Movie (*.mpg)", Mpeg2},
    {"RM - Real Video (*.rm)", Avi},
    {"Super Video CD (*.mpg)", Svcd},
    {"Video CD (*.mpg)", Vcd},
    {"WMV - Windows Media Video (*.wmv)", Wmv},
    {"AAC - Advance Audio Coding (*.aac)", Aac},
    {"ASF - Advance Streaming Format (*.asf)", Asf},
    {"M4A - Mpeg4 Audio File (*.m4a)", M4a},
    {"MP3 - Mpeg Layer3 Audio (*.mp3)", Mp3},
    {"OGG - Ogg Vorbis Audio (*.ogg)", Ogg},
    {"RA - Real Audio (*.ra)", Ra},
    {"WAV - Waveform Audio (*.wav)", Wav},
    {"WMA - Windows Media Audio (*.wma)", Wma},
    {"MKV - Matroska H.264 Video (*.mkv)", MkvAvc},
    {"MKV - Matroska HEVC Video (*.mkv)", Hevc},
    {"MP4 - MPEG4 HEVC Video (*.mp4)", Hevc},
    {"WEBM - WebM VP9 Video (*.webm)", Vp9},
    {"WEBM - WebM AV1 Video (*.webm)", Av1},
    {"OPUS - Opus Audio (*.opus)", Opus},
    {"FLAC - Free Lossless Audio Codec (*.flac)", Flac},
}};

}  // namespace

// The extern declaration in the header gives this constant external linkage; without it, a const
// at namespace scope would be private to this file. The span covers the whole table in catalogue
// order.
const std::span<const Recipe> Recipes = Table;

// The result points into the static table, so it stays valid and the caller must not delete it.
// The index is the row number: 0 gives the first AVI row, while -1 or the table's size gives
// nullptr.
const Recipe* RecipeOf(int catalogueIndex)
{
    // The sign is tested before the cast, because a negative int would turn into a huge unsigned
    // number.
    if (catalogueIndex < 0 || static_cast<std::size_t>(catalogueIndex) >= Table.size()) return nullptr;
    return &Table[static_cast<std::size_t>(catalogueIndex)];
}

// Returns a reference into this object, so it must not be kept longer than the CommandPieces it
// came from.
const std::string& CommandPieces::Text(Piece piece) const
{
    // Static, because the function returns a reference and a local string would be gone by then.
    static const std::string none;
    switch (piece) {
    case Piece::Prefix: return prefix;
    case Piece::Input: return input;
    case Piece::VideoCodec: return videoCodec;
    case Piece::VideoSize: return videoSize;
    case Piece::VideoBitrate: return videoBitrate;
    case Piece::FrameRate: return frameRate;
    case Piece::AudioBitrate: return audioBitrate;
    case Piece::AudioChannels: return audioChannels;
    case Piece::SampleRate: return sampleRate;
    case Piece::AspectAudioCodec: return aspectAudioCodec;
    case Piece::Output: return output;
    // A fragment's text lies in the recipe item, not in the pieces, so asking for it here yields
    // the empty string.
    case Piece::Fragment: break;
    }
    return none;
}

std::string JoinedOptions(const Recipe& recipe, const CommandPieces& pieces)
{
    std::string joined;
    // The order of the items is the order of the options. For Opus the result is prefix, input,
    // aspectAudioCodec, audioBitrate, sampleRate, audioChannels, " -vn " and output; a piece left
    // empty simply vanishes from the text.
    for (const RecipeItem& item : recipe.items)
        joined += item.piece == Piece::Fragment ? std::string(item.fragment) : pieces.Text(item.piece);
    return joined;
}

}  // namespace core
