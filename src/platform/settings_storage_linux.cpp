#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/settings_storage.h"

namespace platform {

namespace {

constexpr const char* ProgramSettingsFolderName = "Reelvane";
constexpr mode_t NewFolderMode = 0700;  // the user's configuration folders are private
constexpr mode_t NewFileMode = 0644;

std::string HomeFolderOrEmpty()
{
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

// mkdir -p, leaving existing folders as they are.
bool MakeFolders(const std::string& folder)
{
    // An empty name ends the recursion for a relative path, whose first folder lies in the working
    // folder. For "/a/b/c" with only "/a" present, the calls climb to "/a", then make "/a/b" and
    // "/a/b/c" on the way back.
    if (folder.empty()) return true;
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return true;
        // stat succeeded and left no reason, so one is set here for the caller's message.
        errno = ENOTDIR;
        return false;
    }
    if (!MakeFolders(FolderOf(folder))) return false;
    // EEXIST is accepted because another process may have made the folder since the stat above.
    return mkdir(folder.c_str(), NewFolderMode) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, const std::string& content)
{
    std::size_t written = 0;
    while (written < content.size()) {
        // write may take fewer bytes than offered, so each round continues after those already
        // written.
        const ssize_t n = write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string UserSettingsFolder()
{
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute value is honoured; an unset, empty or relative one falls back to the home
    // folder.
    const std::string base =
        configHome && configHome[0] == '/' ? std::string(configHome) : HomeFolderOrEmpty() + "/.config";
    return base + "/" + ProgramSettingsFolderName;
}

std::string UserDataFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const std::string base =
        dataHome && dataHome[0] == '/' ? std::string(dataHome) : HomeFolderOrEmpty() + "/.local/share";
    return base + "/" + ProgramSettingsFolderName;
}

bool MayWriteNow(const std::string& path) { return access(path.c_str(), W_OK) == 0; }

WholeFile ReadWholeFile(const std::string& path, std::size_t maxBytes)
{
    WholeFile file;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        file.error = std::strerror(errno);
        return file;
    }
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        close(fd);
        file.outcome = WholeFile::Outcome::TooLarge;
        return file;
    }
    // A file that grows while it is read, or one whose size the system does not know, stops one byte
    // beyond the limit.
    char buffer[8192];
    for (;;) {
        const std::size_t wanted = std::min(sizeof buffer, maxBytes + 1 - file.content.size());
        const ssize_t n = read(fd, buffer, wanted);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            file.error = std::strerror(errno);
            close(fd);
            file.content.clear();
            return file;
        }
        file.content.append(buffer, static_cast<std::size_t>(n));
        if (file.content.size() > maxBytes) {
            close(fd);
            file.content.clear();
            file.outcome = WholeFile::Outcome::TooLarge;
            return file;
        }
    }
    close(fd);
    file.outcome = WholeFile::Outcome::Read;
    return file;
}

std::string SetAside(const std::string& path, const std::string& suffix, std::string& error)
{
    constexpr int NamesTried = 100;
    for (int number = 1; number <= NamesTried; ++number) {
        std::string target = path + suffix + (number == 1 ? "" : "-" + std::to_string(number));
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return target;
        if (errno == EEXIST) continue;
        // A file system that cannot refuse to replace: the name is looked at first.
        if (errno == EINVAL && !FileExists(target) && !FolderExists(target)) {
            if (rename(path.c_str(), target.c_str()) == 0) return target;
        }
        error = std::strerror(errno);
        return {};
    }
    error = std::strerror(EEXIST);
    return {};
}

bool ReplaceFileContent(const std::string& path, const std::string& content, std::string& error)
{
    auto fail = [&error](const char* step) {
        error = std::string(step) + ": " + std::strerror(errno);
        return false;
    };
    if (!MakeFolders(FolderOf(path))) return fail("cannot make the folder");

    mode_t mode = NewFileMode;
    struct stat old {};
    // A replaced file keeps its permission bits; the mask drops the file type that st_mode also
    // holds.
    if (stat(path.c_str(), &old) == 0) mode = old.st_mode & 07777;

    // The temporary file shares the target's folder because rename cannot cross file systems.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return fail("cannot create a file");
    // mkstemp makes the file private to its owner, hence the fchmod. The fsync must precede the
    // rename, or a crash could leave the new name on content that never reached the disk.
    bool written = WriteAll(fd, content) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    int writeErrno = errno;
    // close can report a late write error, but it must not replace the reason of an earlier
    // failure.
    if (close(fd) != 0 && written) {
        written = false;
        writeErrno = errno;
    }
    if (!written) {
        unlink(temporary.c_str());
        errno = writeErrno;
        return fail("cannot write the file");
    }
    // The rename swaps the files in one step, so a reader opens either the old content or the new,
    // never a mixture.
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        unlink(temporary.c_str());
        errno = renameErrno;
        return fail("cannot replace the file");
    }
    return true;
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

ExclusiveHold::Attempt ExclusiveHold::Take(const std::string& path)
{
    Attempt attempt;
    auto fail = [&attempt](const char* step) {
        attempt.error = std::string(step) + ": " + std::strerror(errno);
        return std::move(attempt);
    };
    if (!MakeFolders(FolderOf(path))) return fail("cannot make the folder");
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, NewFileMode);
    if (fd < 0) return fail("cannot open the file");
    int locked = 0;
    do locked = flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int lockErrno = errno;
        close(fd);
        errno = lockErrno;
        if (lockErrno == EWOULDBLOCK) {
            attempt.outcome = Outcome::HeldElsewhere;
            return attempt;
        }
        return fail("cannot lock the file");
    }
    attempt.hold.reset(new ExclusiveHold(fd));
    attempt.outcome = Outcome::Held;
    return attempt;
}

ExclusiveHold::~ExclusiveHold() { close(static_cast<int>(fd_)); }

}  // namespace platform
