#include "core/preset_name.h"

#include <algorithm>
#include <array>

#include "core/text_rules.h"
#include "core/user_text.h"
#include "core/utf8_text.h"

namespace core {

namespace {

// Long enough for any name a menu shows; short enough that the folder's path and the name stay
// within what every file system and Windows' path length allow.
constexpr std::size_t MaxEscapedNameBytes = 120;

constexpr std::string_view SignsEscaped = "/\\:*?\"<>|%";

// Windows opens a device for these, whatever follows a "." or a blank.
constexpr std::array<std::string_view, 26> DeviceNames = {
    "con",  "prn",  "aux",  "nul",  "conin$", "conout$", "com0", "com1", "com2", "com3", "com4", "com5", "com6",
    "com7", "com8", "com9", "lpt0", "lpt1",   "lpt2",    "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};

bool IsDeviceName(std::string_view name)
{
    const std::string stem = LowerAZ(name.substr(0, name.find_first_of(". ")));
    return std::find(DeviceNames.begin(), DeviceNames.end(), stem) != DeviceNames.end();
}

bool IsControl(std::string_view text, std::size_t at)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F) return true;
    // U+0080 to U+009F, the second set of control characters.
    return byte == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

bool KeptAsItIs(std::string_view name, std::size_t at)
{
    const auto byte = static_cast<unsigned char>(name[at]);
    if (byte < 0x20 || byte >= 0x7F || SignsEscaped.find(name[at]) != std::string_view::npos) return false;
    if (at == 0 && (name[0] == '.' || IsDeviceName(name))) return false;
    return true;
}

std::string Escaped(std::string_view name)
{
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string escaped;
    for (std::size_t at = 0; at < name.size(); ++at) {
        if (KeptAsItIs(name, at)) {
            escaped += name[at];
            continue;
        }
        const auto byte = static_cast<unsigned char>(name[at]);
        escaped += '%';
        escaped += Digits[byte >> 4];
        escaped += Digits[byte & 0x0F];
    }
    return escaped;
}

int HexValue(char digit)
{
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;  // lower-case digits are never written, so a file with them is no preset's
}

}  // namespace

std::string PresetNameProblem(std::string_view name)
{
    if (name.find_first_not_of(' ') == std::string_view::npos) return USER_TEXT("it is empty");
    for (std::size_t at = 0; at < name.size(); ++at)
        if (IsControl(name, at)) return USER_TEXT("it holds a line end, a tab or another control character");
    if (!IsUtf8(name)) return USER_TEXT("it is not UTF-8 text");
    if (Escaped(name).size() > MaxEscapedNameBytes) return USER_TEXT("it is too long for a file name");
    return {};
}

std::string PresetFileName(std::string_view name) { return Escaped(name) + std::string(PresetFileExtension); }

std::optional<std::string> PresetNameOfFile(std::string_view fileName)
{
    if (!fileName.ends_with(PresetFileExtension)) return std::nullopt;
    const std::string_view escaped = fileName.substr(0, fileName.size() - PresetFileExtension.size());
    std::string name;
    for (std::size_t at = 0; at < escaped.size(); ++at) {
        if (escaped[at] != '%') {
            name += escaped[at];
            continue;
        }
        if (at + 2 >= escaped.size()) return std::nullopt;
        const int high = HexValue(escaped[at + 1]);
        const int low = HexValue(escaped[at + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        name += static_cast<char>(high * 16 + low);
        at += 2;
    }
    // Only the one spelling this program writes: a file renamed by hand into another is not listed
    // twice under one name.
    if (!PresetNameProblem(name).empty() || PresetFileName(name) != fileName) return std::nullopt;
    return name;
}

bool SamePresetName(std::string_view a, std::string_view b) { return LowerAZ(a) == LowerAZ(b); }

}  // namespace core
