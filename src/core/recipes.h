#pragma once
// Per output format, the encoder options in the format's own order: pieces built from the settings
// and fixed fragments, joined with nothing between them.

#include <span>
#include <string>
#include <string_view>

namespace core {

enum class Piece {
    Fragment,  // a fixed text of the recipe
    Prefix,
    Input,
    VideoCodec,
    VideoSize,
    VideoBitrate,
    FrameRate,
    AudioBitrate,
    AudioChannels,
    SampleRate,
    AspectAudioCodec,
    Output,
};

struct RecipeItem {
    Piece piece;
    std::string_view fragment;  // Fragment only
};

struct Recipe {
    std::string_view format;  // the catalogue entry's name; the table stands in the catalogue's order
    std::span<const RecipeItem> items;
};

extern const std::span<const Recipe> Recipes;

// The recipe of the catalogue's entry at that index (core/format_catalogue.h), or nullptr.
const Recipe* RecipeOf(int catalogueIndex);

// The texts of the pieces of one build; an empty piece adds nothing.
struct CommandPieces {
    std::string prefix, input, videoCodec, videoSize, videoBitrate, frameRate, audioBitrate, audioChannels, sampleRate,
        aspectAudioCodec, output;

    const std::string& Text(Piece piece) const;
};

// The recipe's pieces and fragments joined with nothing between them.
std::string JoinedOptions(const Recipe& recipe, const CommandPieces& pieces);

}  // namespace core
