#pragma once
// The output file's name: the source's name with the format's extension, or the first free
// numbered name when existing files must not be touched; and why no name can be had.

#include <functional>
#include <string>

#include "core/user_text.h"

namespace core {

inline constexpr char PathSeparator = '/';

// What a look at one output name found.
struct NameLook {
    enum class Answer {
        Free,  // the name can be used
        Taken,  // a file of that name is in the way; a numbered name may be free
        Unusable,  // no file can be written under this name, nor under a numbered one
    };
    Answer answer = Answer::Free;
    std::string reason;  // Unusable: why, in plain words
};

using NameTest = std::function<NameLook(const std::string& path)>;

// Numbered names tried before a job gives up: every look is a question to the file system, and a
// look that never found a free name would hold the program for good.
inline constexpr int MostNumberedNames = 9999;

inline constexpr const char* NameTooLongText = USER_TEXT("the output name is too long");

// "cannot write into FOLDER: WHY", WHY in the system's words ("permission denied").
std::string CannotWriteIntoText(const std::string& folder, const std::string& why);

// The file name part of the path (after the last separator) without its extension (from its
// last "." on): /clips/my.clip.rmvb gives my.clip, /clips/noext gives noext.
std::string BaseNameOf(const std::string& path);

// An output path without its extension, or why there is none.
struct OutputName {
    std::string base;  // empty when there is no usable name
    std::string problem;  // why, in plain words; empty when base is set
};

// folder + separator + name + "-" + n for the smallest n >= 1 whose name (with the extension) is
// free, up to MostNumberedNames. The result carries no extension.
OutputName NextFreeOutputName(const std::string& folder, const std::string& name, const std::string& extension,
                              const NameTest& look);

// The output path without its extension: folder + separator + base name, or the numbered name
// when overwriting is off and that name is taken. With overwriting on a taken name is used as it is.
OutputName OutputBase(const std::string& folder, const std::string& sourcePath, const std::string& extension,
                      bool overwrite, const NameTest& look);

}  // namespace core
