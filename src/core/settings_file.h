#pragma once
// The settings file: seven settings that survive a restart, in a profile (INI) text file. What is
// written, how it is read back and what a broken file means; where it lives is settings_place.h.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/choice_menu.h"
#include "core/controls.h"

namespace core {

inline constexpr const char* SettingsFileName = "vevazu.ini";

// A file this program wrote is a few hundred bytes; one larger than this is not a settings file.
inline constexpr std::size_t MaxSettingsFileBytes = std::size_t{1024} * 1024;

// The controls that are the settings' only store between loading and saving.
struct SettingsControls {
    TextField* outputFolder = nullptr;
    Check* overwrite = nullptr;
    Check* shutDown = nullptr;  // power off after the batch
    Selector* outputFormat = nullptr;
    Selector* letterBox = nullptr;
    // The drop-down length: saved from the options window's spin edit; loading hands the stored
    // number to the drop-down length and then to the spin edit, which keeps it within its range.
    std::function<int()> dropDownItems;
    std::function<void(int)> setDropDownItems;
    // How many jobs a batch runs at once; the options window keeps a stored number within its range.
    // A program without that option leaves them empty and writes 1.
    std::function<int()> jobsAtATime = {};
    std::function<void(int)> setJobsAtATime = {};
    // Whether a folder's files keep their sub-folders; none in a program without that option: it
    // writes 0.
    Check* keepFolders = nullptr;
};

// The whole file as it is written when the main window closes: sections and keys in a fixed order.
std::string SettingsFileText(const SettingsControls& controls);

enum class SettingsLoad {
    Applied,
    DeleteFile,  // the file asks for its own removal; what was applied stays applied
    Refused,  // the text is no settings file: nothing was applied, and the file is the user's to look at
};

// Why a text is no settings file.
enum class SettingsProblem { None, TooLarge, NulBytes, NoKnownSection };

// The problem in words, to follow "is no settings file: ".
const char* SettingsProblemText(SettingsProblem problem);

// What a settings file gives, in the order it is applied at start-up.
struct StoredSettings {
    std::string outputFolder;
    bool overwrite = false;
    bool shutDown = false;
    bool keepFolders = false;  // off when the file has no such key, as in files of older versions
    int dropDownItems = 0;
    int jobsAtATime = 1;  // unchecked: the options window keeps it within its range
    int outputFormat = 0;  // an item index, unchecked: one a list lacks selects nothing
    std::optional<int> letterBox;  // none when the stored format is not restored
};

struct SettingsRead {
    SettingsLoad load = SettingsLoad::Applied;
    std::optional<StoredSettings> settings;  // none when nothing is to be applied
    SettingsProblem problem = SettingsProblem::None;  // set when Refused
};

// Reads a settings file's text. A text longer than MaxSettingsFileBytes, holding NUL bytes, or
// without any of the file's sections is no settings file: it is refused and nothing is applied. An
// empty text (blanks and line ends at most) is a new user's file: nothing is applied either, as when
// there is no file, and it is no problem.
SettingsRead ReadSettingsFileText(const std::string& text);

// Applies what was read to the controls, step by step as at start-up; nothing when nothing is to be
// applied. Gives what is to become of the file.
SettingsLoad ApplySettings(const SettingsRead& read, SettingsControls& controls);
// The same on settings kept as values, for a batch without a window: the output folder, the
// overwrite option, whether folders are kept, the format and the letterbox (such a batch never
// powers the machine off).
SettingsLoad ApplySettings(const SettingsRead& read, ChoiceSheet& sheet);

// Reads a settings file's text and applies it to the controls.
SettingsLoad ApplySettingsFileText(const std::string& text, SettingsControls& controls);

// One stored integer: decimal, or hexadecimal after "0x"; anything else is no integer.
std::optional<int> ParseSettingsInteger(const std::string& value);

}  // namespace core
