#pragma once
// The RealMedia files a folder holds, as the user expects them when handing over a whole folder.

#include <atomic>
#include <string>
#include <vector>

namespace intake {

// The RealMedia files (core::IsRealMediaPath) in the folder and all its sub-folders, as paths that
// start with the given folder. Within each folder its sub-folders come first, each with all it
// holds, then its own files; both in the file manager's name order (core::NaturalLess). Links to
// folders are not followed. Folders that cannot be read are passed over and, when asked for,
// listed in unreadable. Once stop is set, no further folder is read.
std::vector<std::string> RealMediaFilesUnder(const std::string& folder, std::vector<std::string>* unreadable = nullptr,
                                             const std::atomic<bool>* stop = nullptr);

// The files that paths handed over together stand for: a folder its RealMedia files, as above,
// any other path itself; in the order given.
struct GivenFiles {
    std::vector<std::string> files;
    std::vector<std::string> throughFolders;  // one for each file: the folder it came through, or empty
    bool anyFolder = false;
};
GivenFiles FilesOfGivenPaths(const std::vector<std::string>& paths, const std::atomic<bool>* stop = nullptr);

}  // namespace intake
