#pragma once
// Child processes whose console output the program reads; the program ends only those it started.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/native_handle.h"

namespace platform {

// How a child ended, once its exit has been collected.
struct ChildEnd {
    enum class Way { NotKnown, Exited, Signalled };
    Way way = Way::NotKnown;  // not collected yet, or collected by someone else
    int number = 0;  // the exit status, or the signal that ended it
};

// A started program whose standard output and standard error both arrive in one pipe. Standard
// input is this program's own. The child never sees any other descriptor of ours, so the end of its
// output is seen as soon as it exits, even while other children run.
class ChildProcess {
public:
    // Starts arguments[0] with exactly these arguments (no shell, so no character of an argument has
    // any meaning beyond itself), in workingFolder when it is not empty. Returns nullptr, with the
    // reason in *error when given, if the program cannot be started.
    static std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& arguments,
                                               const std::string& workingFolder, std::string* error = nullptr);

    // Closes our end of the pipe and collects the child's exit once it has one, so no zombie stays,
    // without waiting for a child that still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int Pid() const { return pid_; }

    // Blocks until the child writes or closes its output, then reads at most maxBytes. Returns the
    // number of bytes read; 0 means the output has ended (or the pipe failed).
    std::size_t Read(char* buffer, std::size_t maxBytes);

    // True when a read would not block (data waiting or output ended), waiting at most timeoutMs.
    bool WaitReadable(int timeoutMs);

    // True when the child has closed its output and nothing of it is left to read; never waits.
    bool OutputEnded();

    // Waits without limit for the child to end; returns its exit status (128 + signal when killed).
    int Wait();

    // Collects the exit if the child has ended; true when it has.
    bool HasEnded();

    // As HasEnded, waiting at most timeoutMs for the child to end.
    bool WaitEnded(int timeoutMs);

    // How the child ended; NotKnown until Wait, HasEnded or WaitEnded has collected its exit.
    ChildEnd End() const { return end_; }

    // Ends this child (and only this one). Safe at any time: an ended child is not signalled.
    void Kill();

private:
    ChildProcess(int pid, NativeHandle readFd) : pid_(pid), readFd_(readFd) {}

    int pid_;
    NativeHandle readFd_;  // our end of the pipe
    NativeHandle endFd_ = NoHandle;  // signalled once the child has ended (Linux: opened on the first wait)
    bool reaped_ = false;
    int exitStatus_ = -1;
    ChildEnd end_;
};

// The file name of the encoder program beside the window program.
std::string EncoderFileName();

}  // namespace platform
