// vtrans: the console encoder the window program drives.
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "fatal_guard.h"
#include "options.h"
#include "transcoder.h"

extern "C" {
#include <libavutil/log.h>
}

int main(int argc, char** argv) {
    // A reader that goes away must end the run through a failed write, not
    // through a signal.
    std::signal(SIGPIPE, SIG_IGN);
    vtrans::installFatalSignalGuard();
    // Library chatter would reach the reader as lines it scans for error
    // words. VTRANS_LIBRARY_LOG=1 brings it back when diagnosing by hand.
    const char* libraryLog = std::getenv("VTRANS_LIBRARY_LOG");
    av_log_set_level(libraryLog && *libraryLog == '1' ? AV_LOG_WARNING : AV_LOG_QUIET);

    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    const vtrans::Settings settings = vtrans::parseOptions(args);
    return vtrans::runTranscode(settings);
}
