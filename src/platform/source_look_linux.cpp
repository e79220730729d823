#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/source_look.h"

namespace platform {

namespace {

struct ErrorKind {
    int code;
    core::AccessError error;
};

constexpr ErrorKind ErrorKinds[] = {
    {EACCES, core::AccessError::PermissionDenied}, {EPERM, core::AccessError::PermissionDenied},
    {EIO, core::AccessError::InputOutput},         {ENAMETOOLONG, core::AccessError::NameTooLong},
    {ELOOP, core::AccessError::LinkLoop},
};

void NoteError(core::SourceFacts& facts, int code)
{
    facts.error = core::AccessError::Other;
    for (const ErrorKind& kind : ErrorKinds)
        if (kind.code == code) facts.error = kind.error;
    char buffer[256];
    // Several lanes look at their sources at once: the thread-safe form.
    if (facts.error == core::AccessError::Other) facts.systemWords = strerror_r(code, buffer, sizeof buffer);
}

}  // namespace

core::SourceFacts LookAtSource(const std::string& path)
{
    using Found = core::SourceFacts::Found;
    core::SourceFacts facts;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        const int code = errno;
        // A part of the path that is a file, not a folder, leaves nothing under that name either.
        facts.found = code == ENOENT || code == ENOTDIR ? Found::Nothing : Found::Unknown;
        if (facts.found == Found::Unknown) NoteError(facts, code);
        return facts;
    }
    if (S_ISDIR(info.st_mode)) {
        facts.found = Found::Folder;
        return facts;
    }
    if (!S_ISREG(info.st_mode)) {
        facts.found = Found::OtherKind;
        return facts;
    }
    facts.found = Found::File;
    facts.bytes = static_cast<std::uint64_t>(info.st_size);
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int code = errno;
        // Gone between the two looks.
        if (code == ENOENT) return core::SourceFacts{};
        NoteError(facts, code);
        return facts;
    }
    close(fd);
    facts.opened = true;
    return facts;
}

}  // namespace platform
