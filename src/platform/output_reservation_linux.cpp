#include "platform/output_reservation.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// Holds the open file with an exclusive lock that every reserving program asks for, so a second
// claim of the same name fails while the first is held. Closes the file when the lock is refused.
bool Hold(int fd)
{
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    close(fd);
    return false;
}

}  // namespace

std::unique_ptr<OutputReservation> OutputReservation::Reserve(const std::string& path, bool takeExisting)
{
    // Two tries: an existing file may vanish between the two opens.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int created = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (created >= 0) {
            // Another program may take a file in the instant after its creation; it is theirs then.
            if (!Hold(created)) return nullptr;
            return std::unique_ptr<OutputReservation>(new OutputReservation(path, created, Kind::Created));
        }
        if (errno != EEXIST || !takeExisting) return nullptr;

        const int existing = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (existing < 0) {
            if (errno == ENOENT) continue;
            return nullptr;
        }
        struct stat info {};
        if (fstat(existing, &info) != 0 || !S_ISREG(info.st_mode)) {
            close(existing);
            return nullptr;
        }
        if (!Hold(existing)) return nullptr;
        return std::unique_ptr<OutputReservation>(new OutputReservation(path, existing, Kind::Taken));
    }
    return nullptr;
}

OutputReservation::~OutputReservation() { close(fd_); }

}  // namespace platform
