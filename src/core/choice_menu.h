#pragma once
// The settings of a batch as plain values: each drop-down list as its items and its selection, the
// volume, the output folder, the overwrite option and the batch's other options. The rules that fill and select the lists work
// on these values, so the window, which shows them in its widgets, and the console program, which
// keeps them as they are, run the very same rules.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/controls.h"

namespace core {

struct ChoiceMenu {
    std::vector<std::string> items;
    int index = -1;  // -1 when nothing is selected
    bool enabled = true;  // false where the format offers no such setting

    std::string Text() const;  // empty when nothing is selected
    int Count() const { return static_cast<int>(items.size()); }
    void Select(int wanted);  // an index the list does not have selects nothing
    void Fill(std::span<const std::string_view> list, int wanted);
    void Empty();
};

struct ChoiceSheet {
    ChoiceMenu outputFormat, videoCodec, videoSize, videoBitrate, videoFramerate, audioCodec, audioBitrate,
        audioChannels, samplingRate, aspectRatio, letterBox;
    int volumePosition = 5;  // the volume track bar, 0 to 10
    std::string outputFolder;  // as typed, blanks and all
    bool overwrite = false;
    bool keepFolders = false;  // a file that came through a folder keeps its place below it (kept_folders.h)
    bool shutDown = false;  // power off after the batch; a batch without a window never does
    int jobsAtATime = 1;
    int dropDownRows = 27;  // the format list's drop-down length
    // The format whose choices the lists show: a choice of the separator goes back to it.
    int appliedFormat = -1;

    // What the encoder is sent for the volume's position.
    std::string VolumeFactor() const;
};

// A widget's list as a value, and the value shown in the widget again. Showing replaces the items
// only when they differ and switches the widget only when its state differs, so showing an
// unchanged list changes nothing.
ChoiceMenu MenuOf(const Selector& selector);
void ShowMenu(const ChoiceMenu& menu, Selector& selector);

// Runs a rule of the sheet on widgets: reads the bound widgets into a sheet, applies the rule and
// shows the bound menus again in the order they are bound.
struct MenuBinding {
    MenuBinding(ChoiceMenu ChoiceSheet::*place, Selector& widget) : menu(place), selector(&widget) {}
    ChoiceMenu ChoiceSheet::*menu;
    Selector* selector;
};
using MenuBindings = std::vector<MenuBinding>;

void OnSelectors(const MenuBindings& bindings, const std::function<void(ChoiceSheet&)>& rule);

}  // namespace core
