/*
 * Lists one folder level, completely or not at all: ListFolder reads the names and Describe sorts
 * each into folder, file or neither. Entries keep the order in which the system hands them out.
 * Each one is examined relative to the open folder's descriptor, so renaming the folder during the
 * walk does not misdirect the lookups.
 */
#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace platform {

namespace {

struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};

FolderEntry Describe(int folderFd, const dirent& entry)
{
    FolderEntry described{entry.d_name};
    // Links to folders are not followed: a link back up the tree would never end the walk.
    struct stat own {};
    // An entry that vanished since it was read, or cannot be examined, is still listed by its
    // name.
    if (fstatat(folderFd, entry.d_name, &own, AT_SYMLINK_NOFOLLOW) != 0) return described;
    if (S_ISDIR(own.st_mode)) {
        described.isFolder = true;
    } else if (S_ISREG(own.st_mode)) {
        described.isFile = true;
    } else if (S_ISLNK(own.st_mode)) {
        struct stat target {};
        // Flag 0 follows the link: one to a regular file counts as a file, while a dangling link
        // or one to a folder does not.
        described.isFile = fstatat(folderFd, entry.d_name, &target, 0) == 0 && S_ISREG(target.st_mode);
    }
    return described;
}

}  // namespace

std::optional<std::vector<FolderEntry>> ListFolder(const std::string& path)
{
    std::unique_ptr<DIR, FolderCloser> folder(opendir(path.c_str()));
    if (!folder) return std::nullopt;
    // The descriptor belongs to the DIR and is closed with it, so it must not be closed here.
    const int folderFd = dirfd(folder.get());
    std::vector<FolderEntry> entries;
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno tells them apart.
        // It is cleared each round because a failed lookup in Describe may have set it.
        errno = 0;
        const dirent* entry = readdir(folder.get());
        if (!entry) break;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        entries.push_back(Describe(folderFd, *entry));
    }
    if (errno != 0) return std::nullopt;
    return entries;
}

}  // namespace platform
