/*
 * Records SIGINT or SIGTERM in one atomic that the run polls, and later ends the process by that
 * same signal.
 */
#include "interrupt.h"

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace vtrans {

namespace {

std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only touch lock-free data");

void OnInterrupt(int signal) { g_signal.store(signal); }

}  // namespace

void InstallInterruptHandlers()
{
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGINT, SIGTERM}) sigaction(sig, &action, nullptr);
}

int PendingInterrupt() { return g_signal.load(); }

void EndByInterrupt(int signal)
{
    // The default action comes back first; otherwise raise would only run OnInterrupt again and
    // store the number.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);  // were the signal blocked
}

}  // namespace vtrans
