/*
 * Checks, finds and ends processes for the tests through signals and /proc, and makes the odd
 * files they need. Finding processes by program relies on /proc having an exe link for each
 * process, as on Linux.
 */
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "test_os.h"

namespace fakes {

// Signal 0 delivers nothing and only checks the id. A refusal such as EPERM still means the
// process exists, so only ESRCH counts as gone.
bool ProcessRunning(int pid) { return !(kill(pid, 0) != 0 && errno == ESRCH); }

void EndFromOutside(int pid) { kill(pid, SIGKILL); }

bool SignalsEndProcesses() { return true; }

std::vector<int> ProcessesOf(const std::string& path)
{
    std::vector<int> pids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string id = entry.path().filename().string();
        if (id.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code error;
        // A link that cannot be read, as for another user's process, gives an empty path here
        // instead of throwing.
        if (std::filesystem::read_symlink(entry.path() / "exe", error).string() == path) pids.push_back(std::stoi(id));
    }
    return pids;
}

bool PermissionsLockThisUserOut() { return geteuid() != 0; }

bool MakeFifo(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }

std::shared_ptr<void> MakeUnreadableFile(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path of exactly this size is refused too, so that the zeroed address keeps a closing null
    // byte.
    if (path.size() >= sizeof address.sun_path) return nullptr;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool made = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) close(fd);
    // The socket file stays without the descriptor.
    return made ? std::make_shared<int>(0) : nullptr;
}

std::string UnreadableFileReason() { return "No such device or address"; }

std::string LibraryOnSearchPath(const std::string&) { return {}; }

bool NamesMayHoldQuotes() { return true; }

}  // namespace fakes
