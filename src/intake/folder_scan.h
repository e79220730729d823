#pragma once
// The RealMedia files a folder holds, as the user expects them when handing over a whole folder.

#include <string>
#include <vector>

namespace intake {

// The RealMedia files (core::IsRealMediaPath) in the folder and all its sub-folders, as paths that
// start with the given folder. Within each folder its sub-folders come first, each with all it
// holds, then its own files; both in the file manager's name order (core::NaturalLess). Links to
// folders are not followed. Folders that cannot be read are passed over and, when asked for,
// listed in unreadable.
std::vector<std::string> RealMediaFilesUnder(const std::string& folder,
                                             std::vector<std::string>* unreadable = nullptr);

}  // namespace intake
