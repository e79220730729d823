#pragma once
// What a folder holds, for handing whole folders of media to the program.

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct FolderEntry {
    std::string name;  // without the folder
    bool isFolder = false;  // a real sub-folder; a link to a folder is neither folder nor file
    bool isFile = false;  // a regular file, or a link to one
};

// The entries of one folder, without "." and "..", in no particular order; nothing when the folder
// cannot be opened or read to its end.
std::optional<std::vector<FolderEntry>> ListFolder(const std::string& path);

}  // namespace platform
