#pragma once
// What a job's source is when the program reaches it: a file to read, gone, one that cannot be read
// (and why, in the system's terms), empty, or no file at all. The platform looks at the path and
// gives the facts; the judgement is made here, so the adding, the engine and the console program
// judge alike. The words for each state are reasons of core/job_outcome.h.

#include <cstdint>
#include <string>

namespace core {

// Why the system would not let the path be looked at or opened.
enum class AccessError {
    None,
    PermissionDenied,  // the file's or a folder's permissions
    InputOutput,  // the device failed
    NameTooLong,
    LinkLoop,  // symbolic links that lead in a circle
    Other,  // the system's own words tell it
};

// What a look at a path found, as plain facts.
struct SourceFacts {
    enum class Found {
        Nothing,  // no file or folder has that name
        File,  // a regular file
        Folder,
        OtherKind,  // a device, a named pipe, a socket
        Unknown,  // the look itself failed: error says why
    };
    Found found = Found::Nothing;
    bool opened = false;  // a regular file opened for reading; when not, error says why
    std::uint64_t bytes = 0;  // a regular file's size
    AccessError error = AccessError::None;
    std::string systemWords;  // the system's description of an AccessError::Other ("Stale file handle")
};

enum class SourceState {
    Readable,
    Gone,
    Unreadable,
    Empty,
    Folder,
    NotAFile,  // a device, a named pipe or the like: an encoder reading it could wait for ever
};

struct SourceLook {
    SourceState state = SourceState::Readable;
    AccessError error = AccessError::None;  // why an Unreadable source cannot be read
    std::string systemWords;  // with AccessError::Other
    bool operator==(const SourceLook& other) const = default;
};

SourceLook JudgeSource(const SourceFacts& facts);

}  // namespace core
