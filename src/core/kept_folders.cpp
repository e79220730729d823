#include "core/kept_folders.h"

#include <vector>

#include "core/output_naming.h"

namespace core {

namespace {

// The parts between separators as the path's text means them: "a//b/" has two, "." stays where it
// is and ".." goes back one, so no part of the result is either of them.
std::vector<std::string> PartsOf(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(PathSeparator, start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return parts;
}

}  // namespace

KeptFolder KeptFolderOf(const std::string& throughFolder, const std::string& source)
{
    if (throughFolder.empty()) return {};
    const std::vector<std::string> folderParts = PartsOf(throughFolder);
    std::vector<std::string> sourceParts = PartsOf(source);
    // Both from the root, or both from the same drive: a relative path is below nothing.
    const bool sameStart = (throughFolder.front() == PathSeparator) == (source.front() == PathSeparator);
    bool below = sameStart && sourceParts.size() > folderParts.size();
    for (std::size_t i = 0; below && i < folderParts.size(); ++i) below = folderParts[i] == sourceParts[i];
    if (!below) return {{}, "it is not inside the folder it was added through, " + throughFolder};

    KeptFolder kept;
    // The folder's own name first: the root has none.
    const std::size_t first = folderParts.empty() ? 0 : folderParts.size() - 1;
    for (std::size_t i = first; i + 1 < sourceParts.size(); ++i) {
        if (!kept.path.empty()) kept.path += PathSeparator;
        kept.path += sourceParts[i];
    }
    return kept;
}

std::string OutputFolderOf(const std::string& outputFolder, const KeptFolder& kept)
{
    return kept.path.empty() ? outputFolder : outputFolder + PathSeparator + kept.path;
}

std::string CannotMakeFolderText(const std::string& folder, const std::string& why)
{
    return "cannot make the folder " + folder + ": " + why;
}

}  // namespace core
