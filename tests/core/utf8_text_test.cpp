/*
 * Checks three ways of handling bytes that may not be valid text: replacing what is not UTF-8,
 * writing every byte as hex, and escaping control characters for display. Replacement loses the
 * original bytes, while hex keeps them all. Each test is a table or a few pairs of input and exact
 * expected output.
 */
#include "core/utf8_text.h"

#include <gtest/gtest.h>

namespace {

// Where utf8 is true, readable equals bytes: valid text must come back unchanged.
struct Case {
    const char* what;
    std::string bytes;
    bool utf8;
    std::string readable;
};

}  // namespace

TEST(Utf8Text, TellsUtf8AndReplacesEveryOtherByte)
{
    // Each rejected byte gets its own U+FFFD (EF BF BD), not each broken sequence: the surrogate
    // ED A0 80 becomes three of them.
    const Case cases[] = {
        {"plain", "/in/clip.rm", true, "/in/clip.rm"},
        {"two, three and four bytes", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb5", true,
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb5"},
        {"Latin-1", "caf\xe9.ra", false, "caf\xef\xbf\xbd.ra"},
        {"Windows-1252 quotes", "\x93hi\x94", false, "\xef\xbf\xbdhi\xef\xbf\xbd"},
        {"cut at the end", "a\xc3", false, "a\xef\xbf\xbd"},
        {"overlong slash", "\xc0\xaf", false, "\xef\xbf\xbd\xef\xbf\xbd"},
        {"overlong three bytes", "\xe0\x80\xaf", false, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"surrogate", "\xed\xa0\x80", false, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", false, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"a real U+FFFD stays", "\xef\xbf\xbd", true, "\xef\xbf\xbd"},
        {"empty", "", true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::IsUtf8(c.bytes), c.utf8) << c.what;
        EXPECT_EQ(core::ReadableUtf8(c.bytes), c.readable) << c.what;
        // Must hold for the invalid rows too, so the replaced text can be used as UTF-8 without
        // another check.
        EXPECT_TRUE(core::IsUtf8(core::ReadableUtf8(c.bytes))) << c.what;
    }
}

TEST(Utf8Text, HexGivesEveryByteBack)
{
    // The length 6 is needed: without it the string would end at the zero byte, and the last two
    // bytes would go untested.
    EXPECT_EQ(core::HexOfBytes(std::string("caf\xe9\x00/", 6)), "636166e9002f");
    EXPECT_EQ(core::HexOfBytes(""), "");
}

TEST(Utf8Text, PrintableTextEscapesWhatATerminalWouldObey)
{
    // A backslash stays as it is, so the shown text cannot be turned back with certainty. The C1
    // literal is split because a hex escape would otherwise take the digit 2 after 9b as its own.
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain name.rm", "plain name.rm"},
        {"caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x8e\xac.rm", "caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x8e\xac.rm"},
        {"line\nbreak\r\t.rm", "line\\x0abreak\\x0d\\x09.rm"},
        {"\x1b[2Jclear.rm", "\\x1b[2Jclear.rm"},
        {std::string("nul\0.rm", 7), "nul\\x00.rm"},
        {"del\x7f.rm", "del\\x7f.rm"},
        {"c1 \xc2\x9b"
         "2J \xc2\x85.rm",
         "c1 \\xc2\\x9b2J \\xc2\\x85.rm"},  // CSI and NEL as UTF-8
        {"nbsp\xc2\xa0.rm", "nbsp\xc2\xa0.rm"},  // the first printable character after C1
        {"latin1-\xe9.rm", "latin1-\\xe9.rm"},
        {"cut \xe2\x80", "cut \\xe2\\x80"},
        {"back\\slash", "back\\slash"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(core::PrintableText(text), shown) << shown;
}
