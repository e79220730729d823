/*
 * Starts a child with posix_spawn, reads its joined output through a pipe and collects its exit
 * with waitpid. Wait and HasEnded do the collecting and record it in reaped_, end_ and
 * exitStatus_; WaitEnded, Kill and the destructor build on HasEnded. Once reaped_ is set, the pid
 * may belong to another process and must not be waited for or signalled again.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/process.h"

extern char** environ;

namespace platform {

namespace {

ChildEnd EndOf(int waitStatus)
{
    if (WIFEXITED(waitStatus)) return {ChildEnd::Way::Exited, WEXITSTATUS(waitStatus)};
    if (WIFSIGNALED(waitStatus)) return {ChildEnd::Way::Signalled, WTERMSIG(waitStatus)};
    return {};
}

// Follows the shell's convention: a child ended by SIGKILL (9) gives 137. An ending that is not
// known gives -1.
int ExitStatusOf(const ChildEnd& end)
{
    if (end.way == ChildEnd::Way::Exited) return end.number;
    if (end.way == ChildEnd::Way::Signalled) return 128 + end.number;
    return -1;
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::vector<std::string>& arguments,
                                                  const std::string& workingFolder, std::string* error)
{
    auto fail = [error](const std::string& why) -> std::unique_ptr<ChildProcess> {
        if (error) *error = why;
        return nullptr;
    };
    if (arguments.empty()) return fail("no program named");

    int fds[2];
    // Both ends close when the child's program starts; the copies made by dup2 below lack the
    // flag, so the child keeps just its standard output and error.
    if (pipe2(fds, O_CLOEXEC) != 0) return fail(std::strerror(errno));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    // The folder changes before the program is started, so a relative arguments[0] is looked up
    // from workingFolder.
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());

    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    // The error is the return value, not errno. argv[0] is taken as a path, without a search
    // through PATH.
    const int spawnError = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);  // only the child writes; our copy would keep the end of its output from showing
    if (spawnError != 0) {
        close(fds[0]);
        return fail(std::strerror(spawnError));
    }
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid, fds[0]));
}

ChildProcess::~ChildProcess()
{
    if (readFd_ >= 0) close(static_cast<int>(readFd_));
    if (endFd_ >= 0) close(static_cast<int>(endFd_));
    if (reaped_ || HasEnded()) return;
    // Still running (ending it is the caller's decision): collect its exit when it comes.
    const int pid = pid_;
    // The thread gets a copy of the pid because it outlives this object.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
}

std::size_t ChildProcess::Read(char* buffer, std::size_t maxBytes)
{
    if (readFd_ < 0 || maxBytes == 0) return 0;
    for (;;) {
        const ssize_t got = read(static_cast<int>(readFd_), buffer, maxBytes);
        if (got >= 0) return static_cast<std::size_t>(got);
        // An interrupted read is tried again; any other error looks like the end of the output.
        if (errno != EINTR) return 0;
    }
}

bool ChildProcess::WaitReadable(int timeoutMs)
{
    if (readFd_ < 0) return true;
    pollfd entry{static_cast<int>(readFd_), POLLIN, 0};
    const int ready = poll(&entry, 1, timeoutMs);
    // A closed write end also makes poll return 1, so ended output counts as readable.
    return ready > 0;
}

bool ChildProcess::OutputEnded()
{
    if (readFd_ < 0) return true;
    pollfd entry{static_cast<int>(readFd_), POLLIN, 0};
    if (poll(&entry, 1, 0) <= 0) return false;
    // A hang-up together with POLLIN means the child's last bytes are still in the pipe.
    return (entry.revents & POLLHUP) != 0 && (entry.revents & POLLIN) == 0;
}

int ChildProcess::Wait()
{
    if (!reaped_) {
        int status = 0;
        pid_t done;
        while ((done = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {}
        reaped_ = true;
        // If the exit was collected elsewhere, waitpid fails, end_ stays NotKnown and the status
        // is -1.
        if (done == pid_) end_ = EndOf(status);
        exitStatus_ = ExitStatusOf(end_);
    }
    return exitStatus_;
}

bool ChildProcess::HasEnded()
{
    if (reaped_) return true;
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    // A result of 0 means the child still runs. ECHILD means there is nothing left to collect, so
    // it counts as ended.
    if (done == pid_ || (done < 0 && errno == ECHILD)) {
        reaped_ = true;
        if (done == pid_) end_ = EndOf(status);
        exitStatus_ = ExitStatusOf(end_);
    }
    return reaped_;
}

// May return false before the time is up: without a process descriptor, a timeout of 500 sleeps
// only 2 ms, so callers ask again.
bool ChildProcess::WaitEnded(int timeoutMs)
{
    if (HasEnded()) return true;
    // A process descriptor wakes the wait as the child ends; polling the exit would add its pause
    // to every run. The child is not collected yet, so its pid still names it.
    if (endFd_ < 0) endFd_ = static_cast<NativeHandle>(syscall(SYS_pidfd_open, pid_, 0));
    if (endFd_ >= 0) {
        pollfd entry{static_cast<int>(endFd_), POLLIN, 0};
        poll(&entry, 1, timeoutMs);
    } else {
        // A kernel without process descriptors.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeoutMs, 2)));
    }
    return HasEnded();
}

// Only sends the signal; the exit is still to be collected by a later Wait, HasEnded or WaitEnded,
// or by the destructor.
void ChildProcess::Kill()
{
    // Until its exit is collected the pid cannot be reused, so this never reaches another program.
    if (!HasEnded()) kill(pid_, SIGKILL);
}

std::string EncoderFileName() { return "vtrans"; }

}  // namespace platform
