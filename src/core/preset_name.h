#pragma once
// A preset's name is the user's words, and it becomes a file name. Each name the user may give maps
// to one file name and back, so the name is kept exactly as typed: the file name stays one part of
// a path inside the presets folder on Linux and on Windows, holds only ASCII, and no two names of
// different presets give file names that a file system ignoring case takes for one.

#include <optional>
#include <string>
#include <string_view>

namespace core {

inline constexpr std::string_view PresetFileExtension = ".ini";

// Why a name cannot be a preset's, in words to follow "cannot be a preset's name: "; empty when it
// can be one.
std::string PresetNameProblem(std::string_view name);

// The file name of the preset of that name (one without a problem). A byte outside printable ASCII,
// a sign that a file system refuses or gives a meaning ("/", "\", ":", "*", "?", "\"", "<", ">",
// "|"), the "%" of the escapes itself, a leading "." and the first letter of a device name of
// Windows ("CON", "NUL", "COM1"...) are written as "%" and two upper-case hexadecimal digits.
std::string PresetFileName(std::string_view name);

// The name of the preset a file of that name keeps; none for any other file.
std::optional<std::string> PresetNameOfFile(std::string_view fileName);

// Two names name one preset when they differ only in the case of the letters A to Z, as the file
// names of a file system that ignores case do. Other letters are escaped, so their case never clashes.
bool SamePresetName(std::string_view a, std::string_view b);

}  // namespace core
