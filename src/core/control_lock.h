#pragma once
// Switching the setting controls off while work runs and on again afterwards. The add and convert
// buttons, the stop buttons, the folder button, the row check boxes, the drop-down length field and
// the job list's popup menu are not part of this: their owners switch them themselves.

#include "core/controls.h"

namespace core {

// Every control that LockControls and UnlockControls switch. A missing control (nullptr) is passed
// over, so a window that does not exist yet does not stop the others from being switched.
struct LockableControls {
    Selector* outputFormat = nullptr;
    Selector* videoSize = nullptr;
    Selector* videoBitrate = nullptr;
    Selector* videoFramerate = nullptr;
    Selector* audioBitrate = nullptr;
    Selector* audioChannels = nullptr;
    Enableable* overwrite = nullptr;
    Enableable* shutDown = nullptr;
    Selector* videoCodec = nullptr;
    Selector* letterBox = nullptr;
    Selector* samplingRate = nullptr;
    Selector* audioCodec = nullptr;
    Enableable* clearAllButton = nullptr;
    Enableable* removeButton = nullptr;
    Enableable* volume = nullptr;
    Selector* aspectRatio = nullptr;
    Enableable* menuAddFiles = nullptr;
    Enableable* menuConvert = nullptr;
    Enableable* menuExit = nullptr;
    Enableable* menuOpenHelpFile = nullptr;
    Enableable* menuVisitWebsite = nullptr;
    Enableable* menuAbout = nullptr;
    Enableable* menuSetAdditionalOptions = nullptr;
};

void LockControls(const LockableControls& controls);

// Enables the same controls in the same order, except that the aspect ratio selector is enabled
// only when the selected output format allows it.
void UnlockControls(const LockableControls& controls);

}  // namespace core
