#pragma once
// The output file's name: the source's name with the format's extension, or the first free
// numbered name when existing files must not be touched.

#include <functional>
#include <string>

namespace core {

inline constexpr char PathSeparator = '/';

using FileTest = std::function<bool(const std::string& path)>;

// The file name part of the path (after the last separator) without its extension (from its
// last "." on): /clips/my.clip.rmvb gives my.clip, /clips/noext gives noext.
std::string BaseNameOf(const std::string& path);

// folder + separator + name + "-" + n for the smallest n >= 1 whose file (with the extension)
// does not exist. The result carries no extension.
std::string NextFreeOutputName(const std::string& folder, const std::string& name, const std::string& extension,
                               const FileTest& fileExists);

// The output path without its extension: folder + separator + base name, or the numbered name
// when overwriting is off and that file exists. Folders of that name do not count as taken.
std::string OutputBase(const std::string& folder, const std::string& sourcePath, const std::string& extension,
                       bool overwrite, const FileTest& fileExists);

}  // namespace core
