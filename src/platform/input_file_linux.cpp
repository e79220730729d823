/*
 * Opens a regular file once and reads it at any offset, holding the descriptor until the object
 * goes.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/input_file.h"

namespace platform {

std::unique_ptr<InputFile> InputFile::Open(const std::string& path)
{
    // Non-blocking open, so that a named pipe given as a media file cannot stall the caller.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat info {};
    // The open descriptor is checked, not the path, so the answer holds for the very file that is
    // read.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<InputFile>(new InputFile(fd, static_cast<std::uint64_t>(info.st_size)));
}

InputFile::~InputFile() { close(static_cast<int>(fd_)); }

std::size_t InputFile::ReadAt(std::uint64_t offset, unsigned char* buffer, std::size_t maxBytes)
{
    for (;;) {
        // pread takes its own offset and leaves the file position alone, so reads may come in any
        // order.
        const ssize_t got = pread(static_cast<int>(fd_), buffer, maxBytes, static_cast<off_t>(offset));
        if (got >= 0) return static_cast<std::size_t>(got);
        // A read interrupted by a signal is tried again.
        if (errno != EINTR) return 0;
    }
}

}  // namespace platform
