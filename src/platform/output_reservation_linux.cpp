#include "platform/output_reservation.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/platform.h"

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

NameRefusal RefusalOf(int error)
{
    if (error == EEXIST) return {NameRefusal::Kind::InUse, {}};
    if (error == ENAMETOOLONG) return {NameRefusal::Kind::NameTooLong, {}};
    char buffer[256];
    std::string words = strerror_r(error, buffer, sizeof buffer);
    if (!words.empty() && words[0] >= 'A' && words[0] <= 'Z') words[0] = static_cast<char>(words[0] - 'A' + 'a');
    return {NameRefusal::Kind::FolderRefused, words};
}

const NameRefusal InUse{NameRefusal::Kind::InUse, {}};

}  // namespace

OutputReservation::Claim OutputReservation::Reserve(const std::string& path, bool takeExisting)
{
    // Two tries: an existing file may vanish between the two opens.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int created = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (created >= 0) {
            // Another program may take a file in the instant after its creation; it is theirs then.
            if (!Hold(created)) return {nullptr, InUse};
            return {std::unique_ptr<OutputReservation>(new OutputReservation(path, created, Kind::Created)), {}};
        }
        if (errno != EEXIST || !takeExisting) return {nullptr, RefusalOf(errno)};

        const int existing = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (existing < 0) {
            if (errno == ENOENT) continue;
            return {nullptr, InUse};  // a link, or a file this user may not read: someone else's
        }
        struct stat info {};
        if (fstat(existing, &info) != 0 || !S_ISREG(info.st_mode)) {
            close(existing);
            return {nullptr, InUse};
        }
        if (!Hold(existing)) return {nullptr, InUse};
        return {std::unique_ptr<OutputReservation>(new OutputReservation(path, existing, Kind::Taken)), {}};
    }
    return {nullptr, InUse};
}

OutputReservation::~OutputReservation() { close(static_cast<int>(fd_)); }

NameRefusal LookAtOutputName(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode)) return InUse;
    } else if (errno != ENOENT) {
        return RefusalOf(errno);
    }
    return FolderRefusal(FolderOf(path));
}

NameRefusal FolderRefusal(const std::string& folder)
{
    if (faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return {};
    return RefusalOf(errno);
}

}  // namespace platform
