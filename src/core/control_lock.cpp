#include "core/control_lock.h"

#include <array>

#include "core/format_catalogue.h"

namespace core {

namespace {

// The switching order; the aspect ratio selector stands in it at its own place.
std::array<Enableable*, 23> InSwitchingOrder(const LockableControls& c)
{
    return {c.comboOutputFormat, c.comboVideoSize, c.comboVideoBitrate, c.comboVideoFramerate,
            c.comboAudioBitrate, c.comboAudioChannel, c.checkBoxOverWrite, c.checkBoxShutDown,
            c.comboVideoCodec, c.comboLetterBox, c.comboSamplingRate, c.comboAudioCodec,
            c.clearAllButton, c.removeButton, c.trackBar1, c.comboAspectRatio,
            c.menuAddFiles, c.menuConvert, c.menuExit, c.menuOpenHelpFile, c.menuVisitWebsite,
            c.menuAbout, c.menuSetAdditionalOptions};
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
        if (control == controls.comboAspectRatio) {
            const bool allowed = !controls.comboOutputFormat || FormatAllowsAspectRatio(*controls.comboOutputFormat);
            control->SetEnabled(allowed);
        } else {
            control->SetEnabled(true);
        }
    }
}

}  // namespace core
