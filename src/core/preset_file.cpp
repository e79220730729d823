/*
 * Writes a ChoiceSheet as INI text and reads it back by replaying the picks on a copy of the
 * current settings. PresetText and ReadPreset walk the same two key tables, so a row added to
 * either is both written and required on reading. ReadPreset settles the format first, because the
 * lists that the later choices are looked up in depend on it, then goes through the lists, the
 * volume, the folder and the options. The first problem ends the reading and no sheet is returned,
 * so a half-applied preset does not reach the caller.
 */
#include "core/preset_file.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <algorithm>
#include <array>
#include <span>

#include "core/escapes.h"
#include "core/format_catalogue.h"
#include "core/format_choices.h"
#include "core/format_selection.h"
#include "core/text_rules.h"
#include "core/user_text.h"

namespace core {

namespace {

constexpr const char* Section = "Preset";
constexpr const char* FormatKey = "OutputFormat";
constexpr const char* VolumeKey = "Volume";
constexpr const char* OutputFolderKey = "OutputFolder";
constexpr int HighestVolume = 10;

// Ties a line's key to one list of the sheet through member pointers, so a single loop serves all
// the lists; fill picks the matching column in a row of FormatChoiceTable.
struct ChoiceKey {
    const char* key;
    ChoiceMenu ChoiceSheet::*menu;
    // How the format fills the list; none for the lists every format shares.
    const SelectorFill FormatChoices::*fill;
};

// In the order the user picks them once the format is chosen, and the file lists them.
constexpr std::array<ChoiceKey, 10> ChoiceKeys = {{
    {"VideoCodec", &ChoiceSheet::videoCodec, &FormatChoices::videoCodec},
    {"VideoSize", &ChoiceSheet::videoSize, &FormatChoices::videoSize},
    {"VideoBitrate", &ChoiceSheet::videoBitrate, &FormatChoices::videoBitrate},
    {"VideoFramerate", &ChoiceSheet::videoFramerate, &FormatChoices::videoFramerate},
    {"AudioCodec", &ChoiceSheet::audioCodec, &FormatChoices::audioCodec},
    {"AudioBitrate", &ChoiceSheet::audioBitrate, &FormatChoices::audioBitrate},
    {"AudioChannels", &ChoiceSheet::audioChannels, nullptr},
    {"SamplingRate", &ChoiceSheet::samplingRate, &FormatChoices::samplingRate},
    {"AspectRatio", &ChoiceSheet::aspectRatio, nullptr},
    {"LetterBox", &ChoiceSheet::letterBox, nullptr},
}};

// The batch's options a preset holds, each "0" or "1".
struct OptionKey {
    const char* key;
    bool ChoiceSheet::*option;
};
constexpr std::array<OptionKey, 1> OptionKeys = {{
    {"KeepFolders", &ChoiceSheet::keepFolders},
}};

// Texts are written between double quotes, so that SimpleIni, which trims values, keeps the blanks
// some items end in ("Original "); inside, a backslash and the control characters a line cannot
// hold are escaped.
std::string Quoted(std::string_view text) { return "\"" + BackslashEscaped(text) + "\""; }

std::optional<std::string> Unquoted(std::string_view value)
{
    // The size test keeps a lone quote from counting as both the opening and the closing one, and
    // keeps size() - 2 from wrapping round. Two quotes with nothing between them are an empty
    // text, not damage.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
    return BackslashUnescaped(value.substr(1, value.size() - 2));
}

TextWithFigures Problem(const char* text, std::vector<std::string> figures = {}) { return {text, std::move(figures)}; }

// Reads one line of the section at a time. When a method gives none, problem holds the reason, so
// the caller can return it at once. The ini is held by reference and must outlive the reader.
class PresetReader {
public:
    explicit PresetReader(const CSimpleIniA& ini) : ini_(ini) {}

    // The line's value, or none with the problem set.
    std::optional<std::string> Value(const char* key)
    {
        const char* value = ini_.GetValue(Section, key, nullptr);
        if (!value) problem = Problem(USER_TEXT("it has no %1 line"), {key});
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    std::optional<std::string> Text(const char* key)
    {
        const std::optional<std::string> value = Value(key);
        if (!value) return std::nullopt;
        std::optional<std::string> text = Unquoted(*value);
        if (!text) problem = Problem(USER_TEXT("its %1 line is damaged: it is no text between double quotes"), {key});
        return text;
    }
    // Both bounds are allowed values. A text that is no whole number and a number out of range get
    // the same refusal, which quotes the value as the file gives it.
    std::optional<long long> Number(const char* key, long long lowest, long long highest)
    {
        const std::optional<std::string> value = Value(key);
        if (!value) return std::nullopt;
        long long number = 0;
        if (ReadWholeNumber(*value, number) && number >= lowest && number <= highest) return number;
        problem = Problem(USER_TEXT("its %1 \"%2\" is not a whole number from %3 to %4"),
                          {key, *value, std::to_string(lowest), std::to_string(highest)});
        return std::nullopt;
    }

    TextWithFigures problem;

private:
    const CSimpleIniA& ini_;
};

// Null when the table has no row for the format; the comparison is exact, so case counts.
const FormatChoices* ChoicesOf(std::string_view format)
{
    for (const FormatChoices& row : FormatChoiceTable)
        if (row.format == format) return &row;
    return nullptr;
}

// A list the format keeps shows whatever the format before it filled in, so a preset may hold an
// item of any list that column is filled with: the list is filled as that other format would.
bool RefillKeptList(const ChoiceKey& choice, const std::string& item, ChoiceMenu& menu, const FormatChoices& format)
{
    // Only a list the chosen format leaves alone may be refilled. Where the format fills the list
    // itself, an item missing from it is not on offer.
    if (!choice.fill || (format.*choice.fill).action != FillAction::Keep) return false;
    for (const FormatChoices& row : FormatChoiceTable) {
        const SelectorFill& fill = row.*choice.fill;
        if (fill.action != FillAction::Fill) continue;
        const auto found = std::find(fill.items.begin(), fill.items.end(), item);
        if (found == fill.items.end()) continue;
        // The menu takes over the other format's whole list, not just the item. When several
        // formats list the item, the first row of the table decides which neighbours it comes
        // with.
        menu.Fill(fill.items, static_cast<int>(found - fill.items.begin()));
        return true;
    }
    return false;
}

}  // namespace

std::string PresetText(const ChoiceSheet& sheet)
{
    CSimpleIniA ini;
    // Lines come out as KEY=VALUE, with no blanks round the equals sign.
    ini.SetSpaces(false);
    ini.SetValue(Section, FormatKey, Quoted(sheet.outputFormat.Text()).c_str());
    for (const ChoiceKey& choice : ChoiceKeys)
        ini.SetValue(Section, choice.key, Quoted((sheet.*choice.menu).Text()).c_str());
    // The volume and the options are written bare, because Number passes the raw value on without
    // taking quotes off.
    ini.SetValue(Section, VolumeKey, std::to_string(sheet.volumePosition).c_str());
    ini.SetValue(Section, OutputFolderKey, Quoted(sheet.outputFolder).c_str());
    for (const OptionKey& option : OptionKeys) ini.SetValue(Section, option.key, sheet.*option.option ? "1" : "0");
    std::string text;
    ini.Save(text);
    return text;
}

TextWithFigures PresetTooLarge() { return Problem(USER_TEXT("it is larger than 64 KiB, more than any preset")); }

TextWithFigures PresetUnreadable(const std::string& error)
{
    return Problem(USER_TEXT("it cannot be read (%1)"), {error});
}

TextWithFigures PresetNotWritten(const std::string& path, const std::string& error)
{
    return Problem(USER_TEXT("%1 could not be written (%2)"), {path, error});
}

PresetRead ReadPreset(const std::string& text, const ChoiceSheet& current)
{
    // Stops the build when the limit is changed but the 64 KiB in PresetTooLarge's words is not.
    static_assert(MaxPresetFileBytes == std::size_t{64} * 1024, "the text names the limit");
    const auto refused = [](TextWithFigures problem) { return PresetRead{std::nullopt, std::move(problem)}; };
    // Exactly 65536 bytes still pass; one more is refused before anything is parsed.
    if (text.size() > MaxPresetFileBytes) return refused(PresetTooLarge());
    // Values come back from SimpleIni as C strings, so a NUL inside one would cut it short
    // unnoticed.
    if (text.find('\0') != std::string::npos) return refused(Problem(USER_TEXT("it holds NUL bytes")));
    CSimpleIniA ini;
    // LoadData returns a negative code on failure, but a text without any section can load without
    // error, so the section is asked for too.
    if (ini.LoadData(text) < 0 || !ini.GetSection(Section))
        return refused(Problem(USER_TEXT("it is no preset: it has no [Preset] section")));
    PresetReader reader(ini);

    // Starting from a copy is what keeps the settings a preset has no line for, and leaves the
    // caller's sheet untouched if a later line is refused.
    ChoiceSheet sheet = current;
    const std::optional<std::string> format = reader.Text(FormatKey);
    if (!format) return refused(reader.problem);
    // The format must be in the current list, which also gives its index, and known to both
    // FormatChoiceTable and FindFormatEntry.
    const auto listed = std::find(sheet.outputFormat.items.begin(), sheet.outputFormat.items.end(), *format);
    const FormatChoices* choices = ChoicesOf(*format);
    if (listed == sheet.outputFormat.items.end() || !choices || !FindFormatEntry(*format))
        return refused(Problem(USER_TEXT("\"%1\" is no output format of this version"), {*format}));
    // Has to come before ApplyOutputFormat, which gets nothing but the sheet and so learns the new
    // format from this selection.
    sheet.outputFormat.Select(static_cast<int>(listed - sheet.outputFormat.items.begin()));
    ApplyOutputFormat(sheet);

    for (const ChoiceKey& choice : ChoiceKeys) {
        const std::optional<std::string> item = reader.Text(choice.key);
        if (!item) return refused(reader.problem);
        ChoiceMenu& menu = sheet.*choice.menu;
        // What the format left in a list the user cannot change is the only value it can hold.
        if (*item == menu.Text()) continue;
        // An enabled list that holds the item selects it, and one that lacks it gets a try at
        // RefillKeptList. A disabled list is refused here, since its text has already been found
        // to differ.
        const auto found = std::find(menu.items.begin(), menu.items.end(), *item);
        if (menu.enabled && found != menu.items.end())
            menu.Select(static_cast<int>(found - menu.items.begin()));
        else if (!menu.enabled || !RefillKeptList(choice, *item, menu, *choices))
            return refused(Problem(USER_TEXT("its %1 \"%2\" is not a choice of \"%3\""), {choice.key, *item, *format}));
    }
    const std::optional<long long> volume = reader.Number(VolumeKey, 0, HighestVolume);
    if (!volume) return refused(reader.problem);
    sheet.volumePosition = static_cast<int>(*volume);
    const std::optional<std::string> folder = reader.Text(OutputFolderKey);
    if (!folder) return refused(reader.problem);
    sheet.outputFolder = *folder;
    for (const OptionKey& option : OptionKeys) {
        const std::optional<long long> on = reader.Number(option.key, 0, 1);
        if (!on) return refused(reader.problem);
        // Number has let only 0 and 1 through, so anything but 1 is off.
        sheet.*option.option = *on == 1;
    }
    return {sheet, {}};
}

}  // namespace core
