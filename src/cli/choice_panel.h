#pragma once
// The main window's settings without the window: the same selectors, filled and reset by the same
// rules in the same order, so that every choice starts where the window's does.

#include <array>
#include <optional>
#include <string>

#include "core/choice_menu.h"
#include "core/command_builder.h"
#include "core/format_catalogue.h"
#include "core/settings_file.h"

namespace cli {

// Why a setting cannot be taken; the text names what is allowed.
struct ChoiceError {
    std::string message;
};

class ChoicePanel {
public:
    // The window's state once it is shown: the first format applied, the letterbox on, the default
    // output folder.
    ChoicePanel();

    // Takes the output folder, the overwrite option, the format and the letterbox of a window
    // settings file, as the window does when it starts with that file, and applies the format as
    // the window does when it is shown. Other settings stay. A text that is no settings file
    // changes nothing and gives why.
    core::SettingsProblem ApplySettingsText(const std::string& text);

    // Settings checked whole (a preset's) replace these.
    void Take(const core::ChoiceSheet& sheet) { sheet_ = sheet; }

    // The user picks this format from the list: its choices replace the previous format's.
    void ChooseFormat(const core::FormatEntry& entry);

    // The user picks an item of one of the setting selectors; option names the selector in errors.
    std::optional<ChoiceError> Choose(const std::string& option, const std::string& typed);

    // The volume track bar at position 0 to 10.
    void SetVolume(int position);

    void SetOutputFolder(const std::string& folder) { sheet_.outputFolder = folder; }
    void SetOverwrite(bool on) { sheet_.overwrite = on; }
    void SetKeepFolders(bool on) { sheet_.keepFolders = on; }

    std::string FormatName() const { return sheet_.outputFormat.Text(); }
    std::string FormatKey() const;
    const std::string& OutputFolder() const { return sheet_.outputFolder; }
    bool Overwrite() const { return sheet_.overwrite; }
    std::string VolumeFactor() const { return sheet_.VolumeFactor(); }

    // The setting options, the list each one picks from, in the order they are listed.
    struct Setting {
        const char* option;
        const char* meaning;  // what --help says it sets
        core::ChoiceMenu core::ChoiceSheet::*menu;
    };
    static const std::array<Setting, 10> Settings;

    const core::ChoiceSheet& Sheet() const { return sheet_; }

private:
    void ApplyOutputFormat();

    core::ChoiceSheet sheet_;
};

}  // namespace cli
