#pragma once
// Which source files are RealMedia: read through the tolerant input mode first, and picked out of
// folders that the user hands over whole.

#include <array>
#include <string_view>

namespace core {

// True for .rm, .rmvb, .ram and .ra, in any letter case.
bool IsRealMediaPath(std::string_view path);

// The extensions of the media the program reads, RealMedia first, as the open dialog offers them
// under "All media files". A file named by the user is tried whatever its extension.
inline constexpr std::array<std::string_view, 39> MediaFileExtensions = {
    ".rm",  ".rmvb", ".ram",  ".ra",   ".avi", ".divx", ".asf", ".wmv", ".wma", ".mov", ".qt",   ".mp4", ".m4v",
    ".m4a", ".3gp",  ".mkv",  ".webm", ".mpg", ".mpeg", ".m2v", ".vob", ".dat", ".ts",  ".m2ts", ".flv", ".ogg",
    ".ogv", ".oga",  ".opus", ".flac", ".mp3", ".mp2",  ".wav", ".aac", ".ac3", ".au",  ".amr",  ".mka", ".cda"};

}  // namespace core
