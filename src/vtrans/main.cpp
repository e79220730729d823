// vtrans: the console encoder the window program drives.
#include <cstdlib>
#include <string>
#include <vector>

#include "fatal_guard.h"
#include "interrupt.h"
#include "options.h"
#include "os.h"
#include "transcoder.h"

extern "C" {
#include <libavutil/log.h>
}

int main(int argc, char** argv)
{
    // A reader that goes away must end the run through a failed write, not
    // through a signal; so must a file-size limit (a full disk, as it were).
    vtrans::os::PrepareProcess();
    vtrans::InstallFatalSignalGuard();
    vtrans::InstallInterruptHandlers();
    // Library chatter would reach the reader as lines it scans for error
    // words. VTRANS_LIBRARY_LOG=1 brings it back when diagnosing by hand.
    const char* libraryLog = std::getenv("VTRANS_LIBRARY_LOG");
    const bool chatter = libraryLog && *libraryLog == '1';
    av_log_set_level(chatter ? AV_LOG_WARNING : AV_LOG_QUIET);
    // The AV1 encoder prints to the error stream by itself unless told to keep to fatal errors.
    if (!chatter) vtrans::os::SetEnvironmentDefault("SVT_LOG", "0");

    const vtrans::Settings settings = vtrans::ParseOptions(vtrans::os::Arguments(argc, argv));
    const int code = vtrans::RunTranscode(settings);
    // Every stage has ended and the partial output is gone: now end the way
    // the signal would have.
    if (code != 0 && vtrans::PendingInterrupt()) vtrans::EndByInterrupt(vtrans::PendingInterrupt());
    return code;
}
