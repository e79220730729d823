#include "core/control_lock.h"

#include <array>

#include "core/format_catalogue.h"

namespace core {

namespace {

// The switching order; the aspect ratio selector stands in it at its own place.
std::array<Enableable*, 23> InSwitchingOrder(const LockableControls& c)
{
    // Laid out by hand, to be read as a table.
    // clang-format off
    return {c.outputFormat, c.videoSize, c.videoBitrate, c.videoFramerate,
            c.audioBitrate, c.audioChannels, c.overwrite, c.shutDown,
            c.videoCodec, c.letterBox, c.samplingRate, c.audioCodec,
            c.clearAllButton, c.removeButton, c.volume, c.aspectRatio,
            c.menuAddFiles, c.menuConvert, c.menuExit, c.menuOpenHelpFile, c.menuVisitWebsite,
            c.menuAbout, c.menuSetAdditionalOptions};
    // clang-format on
}

}  // namespace

void LockControls(const LockableControls& controls)
{
    for (Enableable* control : InSwitchingOrder(controls)) {
        if (control) control->SetEnabled(false);
    }
}

void UnlockControls(const LockableControls& controls)
{
    for (Enableable* control : InSwitchingOrder(controls)) {
        if (!control) continue;
        // Compared by address, so only the aspect ratio selector takes this branch. Without an
        // output format selector to ask, it is enabled.
        if (control == controls.aspectRatio) {
            const bool allowed = !controls.outputFormat || FormatAllowsAspectRatio(*controls.outputFormat);
            control->SetEnabled(allowed);
        } else {
            control->SetEnabled(true);
        }
    }
}

}  // namespace core
