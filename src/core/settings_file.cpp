/*
 * Converts the program's settings between INI text, a plain StoredSettings value and the controls
 * or choice sheet that show them. Writing goes from the controls through StoredValue into
 * SettingsFileText; reading goes through ReadSettingsFileText, which judges the text and fills the
 * value without touching a control, and then through one of the ApplySettings overloads. Both
 * directions share the SettingKeys table, so section and key names cannot drift apart. The
 * functions work on text in memory: reading, writing or deleting the file itself is left to the
 * caller, guided by the returned SettingsLoad.
 */
#include "core/settings_file.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <charconv>
#include <cstdint>
#include <stdexcept>

#include "core/user_text.h"

namespace core {

namespace {

// A new setting needs a row in SettingKeys, a case in StoredValue, a line in ReadSettingsFileText
// and one in each ApplySettings that should honour it. The order here does not matter, as rows are
// found by value.
enum class Setting {
    OutputFolder,
    Overwrite,
    ShutDown,
    KeepFolders,
    OutputFormat,
    LetterBox,
    DropDownItems,
    JobsAtATime
};

// The section names also decide which files are recognised, through HasAKnownSection.
struct SettingKey {
    Setting setting;
    const char* section;
    const char* key;
    int valueWhenMissing;  // text settings: empty text
};

// In the order the file is written.
constexpr SettingKey SettingKeys[] = {
    {Setting::OutputFolder, "General", "OutputDir", 0},
    {Setting::Overwrite, "CheckBoxes", "OverwriteExistingFile", 1},
    {Setting::ShutDown, "CheckBoxes", "ShutDown", 1},
    {Setting::KeepFolders, "CheckBoxes", "KeepFolderStructure", 0},
    {Setting::OutputFormat, "Combo", "OutputFormat", 1},
    {Setting::LetterBox, "Combo", "LetterBox", 1},
    {Setting::DropDownItems, "Combo", "ComboDropItem", 1},
    {Setting::JobsAtATime, "Conversion", "JobsAtATime", 1},
};

// A stored output format of 7 is not restored: the first format is selected and the file removed.
constexpr int OutputFormatNotRestored = 7;

// Throws only if an enumerator was added without its table row; nothing in a settings file can
// cause it.
const SettingKey& KeyOf(Setting setting)
{
    for (const SettingKey& key : SettingKeys)
        if (key.setting == setting) return key;
    throw std::logic_error("setting without a key");
}

// Fixes the parser's options in one place, so that text is read back under the same rules it was
// written with.
class SettingsIni {
public:
    SettingsIni()
    {
        ini_.SetSpaces(false);  // key=value, no blanks around the equals sign
        ini_.SetMultiKey(true);  // a repeated key reads as its first occurrence
        ini_.SetMultiLine(true);  // a folder name with a line break stays one value
    }
    CSimpleIniA& Ini() { return ini_; }

    // Random bytes, another program's profile file or a text of notes has none of them.
    bool HasAKnownSection() const
    {
        // One known section is enough: a file with only [Combo] is accepted, and the settings of
        // the other sections take their missing values.
        for (const SettingKey& key : SettingKeys)
            if (ini_.GetSection(key.section)) return true;
        return false;
    }

    std::string Text(Setting setting) const
    {
        const SettingKey& key = KeyOf(setting);
        // The empty default keeps a null pointer from reaching the std::string.
        return ini_.GetValue(key.section, key.key, "");
    }
    // An absent key and an unreadable number end alike, in the table's default:
    // "OverwriteExistingFile=yes" reads as 1, because that is the row's valueWhenMissing.
    int Integer(Setting setting) const
    {
        const SettingKey& key = KeyOf(setting);
        const char* value = ini_.GetValue(key.section, key.key, nullptr);
        if (!value) return key.valueWhenMissing;
        return ParseSettingsInteger(value).value_or(key.valueWhenMissing);
    }
    bool Boolean(Setting setting) const { return Integer(setting) != 0; }

private:
    CSimpleIniA ini_;
};

std::string StoredValue(Setting setting, const SettingsControls& controls)
{
    switch (setting) {
    case Setting::OutputFolder: return controls.outputFolder->Text();
    case Setting::Overwrite: return controls.overwrite->Checked() ? "1" : "0";
    case Setting::ShutDown: return controls.shutDown->Checked() ? "1" : "0";
    // The keep-folders control is optional; without it "0" is written, the same value a missing
    // key would give. The jobs count below does likewise with 1.
    case Setting::KeepFolders: return controls.keepFolders && controls.keepFolders->Checked() ? "1" : "0";
    case Setting::OutputFormat: return std::to_string(controls.outputFormat->ItemIndex());
    case Setting::LetterBox: return std::to_string(controls.letterBox->ItemIndex());
    case Setting::DropDownItems: return std::to_string(controls.dropDownItems());
    case Setting::JobsAtATime: return std::to_string(controls.jobsAtATime ? controls.jobsAtATime() : 1);
    }
    return {};
}

}  // namespace

// The whole text must be a number that fits, or the result is nullopt: "12" gives 12, while "12a",
// " 12", an empty text and "2147483648" give none.
std::optional<int> ParseSettingsInteger(const std::string& value)
{
    const char* first = value.data();
    const char* last = first + value.size();
    // More than two characters are required, so a bare "0x" falls to the decimal branch, which
    // stops at the x and refuses it.
    if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
        // Hexadecimal is read as 32 bits, so "0xFFFFFFFF" is -1.
        std::uint32_t bits = 0;
        const auto [end, error] = std::from_chars(first + 2, last, bits, 16);
        if (error != std::errc() || end != last) return std::nullopt;
        return static_cast<std::int32_t>(bits);
    }
    // from_chars does not accept a leading plus sign, so it is skipped by hand.
    if (first != last && *first == '+') ++first;
    int number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return number;
}

// Starts from an empty INI, so keys outside the table that an earlier file held are not carried
// over.
std::string SettingsFileText(const SettingsControls& controls)
{
    SettingsIni file;
    for (const SettingKey& key : SettingKeys)
        file.Ini().SetValue(key.section, key.key, StoredValue(key.setting, controls).c_str());
    std::string text;
    file.Ini().Save(text);
    return text;
}

const char* SettingsProblemText(SettingsProblem problem)
{
    // Changing the limit stops the build here until the wording below is changed with it.
    static_assert(MaxSettingsFileBytes == std::size_t{1024} * 1024, "the text names the limit");
    switch (problem) {
    case SettingsProblem::TooLarge: return USER_TEXT("it is larger than 1 MiB, more than any settings file");
    case SettingsProblem::NulBytes: return USER_TEXT("it holds NUL bytes: it is a binary file, or text in UTF-16");
    case SettingsProblem::NoKnownSection:
        // This list is written by hand and has to follow the sections in SettingKeys.
        return USER_TEXT("it has none of the sections [General], [CheckBoxes], [Combo] and [Conversion]");
    case SettingsProblem::None: break;
    }
    return "";
}

// The checks run before any parsing: size first, then NUL bytes, then blank text. A text of
// exactly MaxSettingsFileBytes still passes.
SettingsRead ReadSettingsFileText(const std::string& text)
{
    const auto refused = [](SettingsProblem problem) { return SettingsRead{SettingsLoad::Refused, {}, problem}; };
    if (text.size() > MaxSettingsFileBytes) return refused(SettingsProblem::TooLarge);
    if (text.find('\0') != std::string::npos) return refused(SettingsProblem::NulBytes);
    // Empty or blank text returns here, since the section check below would refuse it as
    // unrecognised.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return {};
    SettingsIni file;
    if (file.Ini().LoadData(text) < 0 || !file.HasAKnownSection()) return refused(SettingsProblem::NoKnownSection);

    StoredSettings stored;
    stored.outputFolder = file.Text(Setting::OutputFolder);
    stored.overwrite = file.Boolean(Setting::Overwrite);
    stored.shutDown = file.Boolean(Setting::ShutDown);
    stored.keepFolders = file.Boolean(Setting::KeepFolders);
    stored.dropDownItems = file.Integer(Setting::DropDownItems);
    stored.jobsAtATime = file.Integer(Setting::JobsAtATime);
    stored.outputFormat = file.Integer(Setting::OutputFormat);
    // This path returns before letterBox is read, which is why the appliers test that field before
    // using it. The other settings are still handed over, with the format set to 0.
    if (stored.outputFormat == OutputFormatNotRestored) {
        stored.outputFormat = 0;
        return {SettingsLoad::DeleteFile, stored};
    }
    stored.letterBox = file.Integer(Setting::LetterBox);
    return {SettingsLoad::Applied, stored};
}

// Without settings in the result, no control is touched and the load state is just passed on. The
// keep-folders control and the jobs setter may be absent; the others are used unchecked and must
// be set.
SettingsLoad ApplySettings(const SettingsRead& read, SettingsControls& controls)
{
    if (!read.settings) return read.load;
    const StoredSettings& stored = *read.settings;
    controls.outputFolder->SetText("");
    controls.outputFolder->SetText(stored.outputFolder);
    controls.overwrite->SetChecked(stored.overwrite);
    controls.shutDown->SetChecked(stored.shutDown);
    if (controls.keepFolders) controls.keepFolders->SetChecked(stored.keepFolders);
    controls.setDropDownItems(stored.dropDownItems);
    if (controls.setJobsAtATime) controls.setJobsAtATime(stored.jobsAtATime);
    controls.outputFormat->SetItemIndex(stored.outputFormat);
    if (stored.letterBox) controls.letterBox->SetItemIndex(*stored.letterBox);
    return read.load;
}

SettingsLoad ApplySettingsFileText(const std::string& text, SettingsControls& controls)
{
    return ApplySettings(ReadSettingsFileText(text), controls);
}

// Fills a choice sheet instead of controls, under the same rule for results without settings. The
// shutdown, drop-down and jobs values are not transferred.
SettingsLoad ApplySettings(const SettingsRead& read, ChoiceSheet& sheet)
{
    if (!read.settings) return read.load;
    const StoredSettings& stored = *read.settings;
    sheet.outputFolder = stored.outputFolder;
    sheet.overwrite = stored.overwrite;
    sheet.keepFolders = stored.keepFolders;
    sheet.outputFormat.Select(stored.outputFormat);
    if (stored.letterBox) sheet.letterBox.Select(*stored.letterBox);
    return read.load;
}

}  // namespace core
