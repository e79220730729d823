// Bars that keep the source's aspect ratio inside the chosen frame.

#include <gtest/gtest.h>

#include "core/letterbox.h"

namespace {

TEST(Letterbox, ExampleTable)
{
    struct Case {
        const char* row;
        const char* target;
        // 1 is a source wider in shape than the frame, 2 a narrower one, and 0 the same shape or a
        // size that cannot be used.
        int direction;
        const char* result;
    };
    // The fitted side is scaled, brought to the nearest multiple of 4, and the rest is split
    // evenly. 1920 x 1080 into 720x480 gives 720 * 1080 / 1920 = 405, then 404, and (480 - 404) /
    // 2 = 38 for each bar. 1280 x 720 into 480x272 gives 270, then 272, which fills the frame: the
    // direction is still 1, but no bars are written.
    const Case cases[] = {
        {"640 x 360", " -s 320x240", 1, " -s 320x180 -padtop 30 -padbottom 30"},
        {"640 x 422", " -s 320x240", 1, " -s 320x212 -padtop 14 -padbottom 14"},
        {"1920 x 1080", " -s 720x480", 1, " -s 720x404 -padtop 38 -padbottom 38"},
        {"704 x 396", " -s 352x240", 1, " -s 352x200 -padtop 20 -padbottom 20"},
        {"1280 x 720", " -s 480x272", 1, " -s 480x272"},
        {"352 x 288", " -s 320x240", 2, " -s 292x240 -padleft 14 -padright 14"},
        {"320 x 240", " -s 352x240", 2, " -s 320x240 -padleft 16 -padright 16"},
        {"176 x 144", " -s 720x480", 2, " -s 588x480 -padleft 66 -padright 66"},
        {"320 x 240", " -s 320x240", 0, " -s 320x240"},
        {"640 x 480", " -s 320x240", 0, " -s 320x240"},
        {"0 x 0", " -s 320x240", 0, " -s 320x240"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " into" + c.target);
        EXPECT_EQ(core::LetterboxDirection(c.row, c.target), c.direction);
        EXPECT_EQ(core::LetterboxedSize(c.row, c.target), c.result);
    }
}

TEST(Letterbox, UnreadableSizesLeaveTheOptionAlone)
{
    struct Case {
        const char* row;
        const char* target;
    };
    const Case cases[] = {
        {"Unknown", " -s 320x240"},    {"", " -s 320x240"},        {"320 x 240", ""},
        {"320 x 240", " -s 176x144x"}, {"320 x 0", " -s 320x240"}, {"320 x 240", " -s 320x0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " into" + c.target);
        EXPECT_EQ(core::LetterboxDirection(c.row, c.target), 0);
        EXPECT_EQ(core::LetterboxedSize(c.row, c.target), c.target);
    }
    // The bar functions report failure by the text "error". LetterboxedSize must not pass that on
    // as an option, so it gives back the target unchanged.
    EXPECT_EQ(core::PadTopBottom("0 x 0", " -s 320x240"), "error");
    EXPECT_EQ(core::PadLeftRight("Unknown", " -s 320x240"), "error");
}

// The picture becomes 320x180, so 241 - 180 = 61 lines remain, 30.5 for each bar.
TEST(Letterbox, AFractionalBarIsAnErrorAndKeepsThePlainSize)
{
    // An odd target height leaves half a pixel on each side.
    EXPECT_EQ(core::PadTopBottom("640 x 360", " -s 320x241"), "error");
    EXPECT_EQ(core::LetterboxedSize("640 x 360", " -s 320x241"), " -s 320x241");
}

}  // namespace
