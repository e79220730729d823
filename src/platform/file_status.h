#pragma once
// What the conversion needs to know of an output file: its size, and whether a run changed it.

#include <cstdint>
#include <string>

#include "core/file_stamp.h"

namespace platform {

enum class LookUp { Found, Missing, Failed };

struct FileSize {
    LookUp outcome = LookUp::Missing;
    std::uint64_t bytes = 0;  // 0 for a folder
};

// Looks the path up whatever its attributes (hidden files too). Missing when nothing has that name;
// Failed when the look-up itself goes wrong (no permission to search a folder, a name too long).
FileSize LookUpFileSize(const std::string& path);

using FileStamp = core::FileStamp;

FileStamp StampOf(const std::string& path);

// Removes the file at path when core::WrittenSince says a run wrote it. True when a file went.
bool RemoveIfWrittenSince(const std::string& path, const FileStamp& before);

}  // namespace platform
