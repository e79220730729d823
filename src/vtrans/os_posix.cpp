/*
 * Carries out the system calls of os.h with POSIX and Linux interfaces. Failed look-ups and reads
 * come back as AVERROR codes made from errno, and output failures as a WriteOutcome. The exit
 * deadline is a SIGALRM whose handler shares g_deadlineText with the code that arms it and writes
 * through the same function as ordinary output.
 */
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "os.h"

extern "C" {
#include <libavutil/error.h>
}

namespace vtrans::os {

namespace {
const char* g_deadlineText = "";

// Runs as a signal handler, so it keeps to write and _exit; exit would run atexit handlers and
// flush stdio, which is not allowed here.
void OnDeadline(int)
{
    WriteStandardOutput(g_deadlineText, __builtin_strlen(g_deadlineText));
    _exit(1);
}
}  // namespace

void PrepareProcess()
{
    // With the signals ignored, write fails with EPIPE or EFBIG instead, and WriteStandardOutput
    // turns EPIPE into ReaderGone.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

void SetEnvironmentDefault(const char* name, const char* value) { ::setenv(name, value, 0); }

// With argc at 0 there is no program name to skip, and the range is empty.
std::vector<std::string> Arguments(int argc, char** argv) { return {argv + (argc > 0 ? 1 : 0), argv + argc}; }

WriteOutcome WriteStandardOutput(const char* data, std::size_t length)
{
    // write may take only part of the data, so the loop moves on by what was taken; a call
    // interrupted by a signal is repeated.
    while (length > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno == EPIPE ? WriteOutcome::ReaderGone : WriteOutcome::Failed;
        }
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return WriteOutcome::Written;
}

void RemoveFile(const char* path) { ::unlink(path); }

FileFacts LookAt(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {AVERROR(errno)};
    return {0, S_ISREG(st.st_mode), static_cast<std::uint64_t>(st.st_size), static_cast<std::uint64_t>(st.st_dev),
            static_cast<std::uint64_t>(st.st_ino)};
}

bool SameFile(const std::string& a, const std::string& b)
{
    const FileFacts fa = LookAt(a);
    const FileFacts fb = LookAt(b);
    // Inode numbers are unique only within one device, so both must match. The error tests come
    // first because two failed look-ups both hold zeros and would compare equal.
    return fa.error == 0 && fb.error == 0 && fa.device == fb.device && fa.inode == fb.inode;
}

int ReadThrough(const std::string& path, std::int64_t maxBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return AVERROR(errno);
    int error = 0;
    char buffer[65536];
    for (std::int64_t done = 0; done < maxBytes;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = AVERROR(errno);
        // Zero is the end of the file and leaves error at 0.
        if (got <= 0) break;
        done += got;
    }
    ::close(fd);
    return error;
}

void ArmExitDeadline(unsigned seconds, const char* text)
{
    // Set before the handler and the alarm, which need it. Only the pointer is kept, so the text
    // must outlive the deadline.
    g_deadlineText = text;
    std::signal(SIGALRM, OnDeadline);
    ::alarm(seconds);
}

void DisarmExitDeadline()
{
    ::alarm(0);
    std::signal(SIGALRM, SIG_DFL);
}

bool MayRunOnEveryProcessor()
{
    cpu_set_t usable;
    CPU_ZERO(&usable);
    // When the mask cannot be read, the process is taken as unrestricted.
    if (sched_getaffinity(0, sizeof(usable), &usable) != 0) return true;
    return CPU_COUNT(&usable) >= sysconf(_SC_NPROCESSORS_ONLN);
}

}  // namespace vtrans::os
