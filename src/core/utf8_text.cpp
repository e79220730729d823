/*
 * Checks UTF-8 and makes byte strings fit to show. Utf8CharLength judges validity for the rest: it
 * gives the length of the character at a position, or 0 when no well-formed one starts there. The
 * callers step through the text by that length; on 0 they either give up or deal with a single
 * byte and go on, so valid text after a bad byte survives.
 */
#include "core/utf8_text.h"

namespace core {

// The position must lie inside the text, since the lead byte is read unchecked.
std::size_t Utf8CharLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 upwards would pass U+10FFFF, so none
    // of them counts as a lead byte.
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2
        : lead >= 0xE0 && lead <= 0xEF                      ? 3
        : lead >= 0xF0 && lead <= 0xF4                      ? 4
                                                            : 0;
    // Must precede the loop: a character cut off by the text's end is refused before its missing
    // bytes are read.
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(at + k) & 0xC0) != 0x80) return 0;
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    const unsigned char second = byte(at + 1);
    if (lead == 0xE0 && second < 0xA0) return 0;
    if (lead == 0xED && second > 0x9F) return 0;
    if (lead == 0xF0 && second < 0x90) return 0;
    if (lead == 0xF4 && second > 0x8F) return 0;
    return length;
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8CharLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string ReadableUtf8(std::string_view text)
{
    std::string readable;
    readable.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = Utf8CharLength(text, i)) {
            readable.append(text, i, length);
            i += length;
        } else {
            readable += "\xEF\xBF\xBD";
            // Skips one byte only, since the next may start a valid character.
            ++i;
        }
    }
    return readable;
}

std::string PrintableText(std::string_view text)
{
    std::string printable;
    printable.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8CharLength(text, i);
        const auto lead = static_cast<unsigned char>(text[i]);
        // U+0080 to U+009F are controls too, written as 0xC2 and a second byte below 0xA0. Tabs
        // and line ends also count: a newline comes out as \x0a.
        const bool control = length == 1
            ? lead < 0x20 || lead == 0x7F
            : length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (length != 0 && !control) {
            printable.append(text, i, length);
            i += length;
            continue;
        }
        for (const char byte : text.substr(i, length == 0 ? 1 : length)) printable += "\\x" + HexOfBytes({&byte, 1});
        i += length == 0 ? 1 : length;
    }
    return printable;
}

std::string HexOfBytes(std::string_view bytes)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // A plain char can be negative, and shifting it would give an index outside Digits.
        const auto b = static_cast<unsigned char>(c);
        hex += Digits[b >> 4];
        hex += Digits[b & 0xF];
    }
    return hex;
}

}  // namespace core
