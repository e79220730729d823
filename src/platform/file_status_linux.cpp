/*
 * Reads file metadata through stat, which follows links, and uses it to tell whether an output
 * changed between two moments. A stamp taken before a run is later compared with a fresh one, and
 * the file is removed only if core::WrittenSince accepts the pair.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/run_decisions.h"
#include "platform/file_status.h"

namespace platform {

FileSize LookUpFileSize(const std::string& path)
{
    struct stat info {};
    // ENOTDIR counts as missing too: a path that runs through a plain file names nothing.
    if (stat(path.c_str(), &info) != 0)
        return {errno == ENOENT || errno == ENOTDIR ? LookUp::Missing : LookUp::Failed, 0};
    return {LookUp::Found, S_ISDIR(info.st_mode) ? 0 : static_cast<std::uint64_t>(info.st_size)};
}

FileStamp StampOf(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return {};
    // Seconds are widened to 64 bits before multiplying; 2 s and 5 ns give 2000000005.
    auto nanoseconds = [](const timespec& at) { return std::int64_t(at.tv_sec) * 1000000000 + at.tv_nsec; };
    return {true,
            static_cast<std::uint64_t>(info.st_dev),
            static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size),
            nanoseconds(info.st_mtim),
            nanoseconds(info.st_ctim)};
}

bool RemoveIfWrittenSince(const std::string& path, const FileStamp& before)
{
    const FileStamp now = StampOf(path);
    return core::WrittenSince(before, now) && unlink(path.c_str()) == 0;
}

}  // namespace platform
