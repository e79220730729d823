#pragma once
// Names are bytes: a file name from an old collection may be in a Windows code page, and no rule
// may change its bytes. These tell whether bytes are UTF-8 and give a readable form of any bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The length of the whole UTF-8 character that starts at text[at], or 0 when none does (a stray
// byte, a cut sequence, an overlong form, a surrogate, a code point beyond U+10FFFF).
std::size_t Utf8CharLength(std::string_view text, std::size_t at);

bool IsUtf8(std::string_view text);

// The text with each byte that starts no whole UTF-8 character replaced by U+FFFD: always UTF-8,
// and the same text when it was UTF-8 already.
std::string ReadableUtf8(std::string_view text);

// The text as a line on a terminal may show it: each byte of a control character (C0, DEL, and C1
// as UTF-8) and each byte that starts no whole UTF-8 character written as \xNN (lower-case hex),
// so that no name can move the cursor, clear the screen or break a line. Other text stays.
std::string PrintableText(std::string_view text);

// Two lower-case hexadecimal digits a byte, in order.
std::string HexOfBytes(std::string_view bytes);

}  // namespace core
