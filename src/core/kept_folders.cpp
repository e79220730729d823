/*
 * Splits the folder and the source into resolved parts, checks that the folder's parts begin the
 * source's, and joins what lies between the folder's parent and the file name into the path below
 * the output folder.
 */
#include "core/kept_folders.h"

#include <vector>

#include "core/output_naming.h"
#include "core/path_parts.h"

namespace core {

namespace {

constexpr char Separators[] = {PathSeparator, 0};

}  // namespace

KeptFolder KeptFolderOf(const std::string& throughFolder, const std::string& source)
{
    if (throughFolder.empty()) return {};
    const std::vector<std::string> folderParts = ResolvedParts(throughFolder, Separators);
    std::vector<std::string> sourceParts = ResolvedParts(source, Separators);
    // Both from the root, or both from the same drive: a relative path is below nothing.
    const bool sameStart = (throughFolder.front() == PathSeparator) == (source.front() == PathSeparator);
    bool below = sameStart && sourceParts.size() > folderParts.size();
    // Whole parts are compared, not characters, so /music/Rock does not hold
    // /music/Rockabilly/01.ra.
    for (std::size_t i = 0; below && i < folderParts.size(); ++i) below = folderParts[i] == sourceParts[i];
    if (!below) return {{}, "it is not inside the folder it was added through, " + throughFolder};

    KeptFolder kept;
    // The folder's own name first: the root has none.
    const std::size_t first = folderParts.empty() ? 0 : folderParts.size() - 1;
    // The last part is the file's name and stays out. For /music/Rock the loop starts at part 1,
    // Rock.
    for (std::size_t i = first; i + 1 < sourceParts.size(); ++i) {
        if (!kept.path.empty()) kept.path += PathSeparator;
        kept.path += sourceParts[i];
    }
    return kept;
}

std::string OutputFolderOf(const std::string& outputFolder, const KeptFolder& kept)
{
    // A source with a problem has an empty path too, so the problem must be looked at separately.
    return kept.path.empty() ? outputFolder : outputFolder + PathSeparator + kept.path;
}

std::string CannotMakeFolderText(const std::string& folder, const std::string& why)
{
    return "cannot make the folder " + folder + ": " + why;
}

}  // namespace core
