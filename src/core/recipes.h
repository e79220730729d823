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
    std::string_view format;  // the catalogue entry's name
    std::span<const RecipeItem> items;
};

extern const std::span<const Recipe> Recipes;

// The recipe whose format name equals the text exactly, or nullptr.
const Recipe* FindRecipe(std::string_view formatText);

// The texts of the pieces of one build; an empty piece adds nothing.
struct CommandPieces {
    std::string Prefix, Input, VideoCodec, VideoSize, VideoBitrate, FrameRate, AudioBitrate, AudioChannels, SampleRate,
        AspectAudioCodec, Output;

    const std::string& Text(Piece piece) const;
};

// Sets command to the joined recipe of the format named formatText; leaves it unchanged when no
// format has that name.
void AppendFormatOptions(const CommandPieces& pieces, std::string_view formatText, std::string& command);

}  // namespace core
