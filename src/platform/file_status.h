#pragma once
// What the conversion needs to know of an output file: its size, and whether a run changed it.

#include <cstdint>
#include <string>

namespace platform {

enum class LookUp { Found, Missing, Failed };

struct FileSize {
    LookUp outcome = LookUp::Missing;
    std::uint64_t bytes = 0;        // 0 for a folder
};

// Looks the path up whatever its attributes (hidden files too). Missing when nothing has that name;
// Failed when the look-up itself goes wrong (no permission to search a folder, a name too long).
FileSize LookUpFileSize(const std::string& path);

// Enough of a file's identity to tell afterwards whether anything created, replaced, truncated or
// wrote it in the meantime.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0, inode = 0, bytes = 0;
    std::int64_t modifiedNs = 0, changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path);

// The one rule for what a stopped or failed run leaves: the file at path goes when it is not the
// file that `before` describes, untouched (a run created, replaced, truncated or wrote it); a file
// that was there before and that nothing touched is the user's and stays. True when a file went.
bool RemoveIfWrittenSince(const std::string& path, const FileStamp& before);

}  // namespace platform
