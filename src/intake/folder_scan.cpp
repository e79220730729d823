/*
 * Flattens a mix of files and folders into one list of paths. A depth-first walk appends to a
 * single list shared by all its levels, so the order of the calls is the order of the result. The
 * stop flag is only read here, and whatever was found before it was set is still returned.
 */
#include "intake/folder_scan.h"

#include <algorithm>

#include "core/media_kinds.h"
#include "core/name_order.h"
#include "platform/folder_listing.h"
#include "platform/platform.h"

namespace intake {

namespace {

std::string Joined(const std::string& folder, const std::string& name)
{
    // A folder that already ends in a slash gets no second one: "/" and "a" give "/a".
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

void Scan(const std::string& folder, std::vector<std::string>& found, std::vector<std::string>* unreadable,
          const std::atomic<bool>* stop)
{
    // Tested once per folder, before listing it; a folder already listed still adds its own files
    // after a stop.
    if (stop && *stop) return;
    auto entries = platform::ListFolder(folder);
    if (!entries) {
        if (unreadable) unreadable->push_back(folder);
        return;
    }
    std::vector<std::string> folders, files;
    for (const platform::FolderEntry& entry : *entries) {
        if (entry.isFolder)
            folders.push_back(entry.name);
        else if (entry.isFile && core::IsRealMediaPath(entry.name))
            files.push_back(entry.name);
    }
    const auto byName = [](const std::string& a, const std::string& b) { return core::NaturalLess(a, b); };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    for (const std::string& name : folders) Scan(Joined(folder, name), found, unreadable, stop);
    for (const std::string& name : files) found.push_back(Joined(folder, name));
}

}  // namespace

std::vector<std::string> RealMediaFilesUnder(const std::string& folder, std::vector<std::string>* unreadable,
                                             const std::atomic<bool>* stop)
{
    std::vector<std::string> found;
    Scan(folder, found, unreadable, stop);
    return found;
}

GivenFiles FilesOfGivenPaths(const std::vector<std::string>& paths, const std::atomic<bool>* stop)
{
    GivenFiles given;
    for (const std::string& path : paths) {
        // Whatever is not found to be a folder passes as a file, its kind unchecked.
        if (!platform::FolderExists(path)) {
            given.files.push_back(path);
            // The empty entry keeps both lists matched index for index.
            given.throughFolders.emplace_back();
            continue;
        }
        // Set even if the folder yields nothing.
        given.anyFolder = true;
        for (std::string& found : RealMediaFilesUnder(path, nullptr, stop)) {
            given.files.push_back(std::move(found));
            given.throughFolders.push_back(path);
        }
    }
    return given;
}

}  // namespace intake
