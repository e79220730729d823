#pragma once
// Enough of a file's identity to tell afterwards whether anything created, replaced, truncated or
// wrote it in the meantime. Taken from the disk by platform::StampOf; compared here as plain values.

#include <cstdint>

namespace core {

struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0, inode = 0, bytes = 0;
    std::int64_t modifiedNs = 0, changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

}  // namespace core
