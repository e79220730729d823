/*
 * Fits the source picture into the target frame by comparing the two aspect ratios. The direction
 * picks which side shrinks, the matching pad function computes the scaled side and the bars, and
 * LetterboxedSize falls back to the plain option when either step gives no usable result. Sizes
 * come in and go out as text, so each step can fail on parsing.
 */
#include "core/letterbox.h"

#include <cmath>

#include "core/text_rules.h"

namespace core {

namespace {

struct Size {
    double width = 0, height = 0;
};

// "640 x 360": the number before the first blank and the one after the " x ".
bool ReadSourceSize(const std::string& rowVideoSize, Size& size)
{
    const std::string row = LowerAZ(rowVideoSize);
    const size_t blank = row.find(' ');
    // A text without a blank, such as "Unknown", has no size to read.
    if (blank == std::string::npos) return false;
    // Skips the blank, the "x" and the next blank: in "640 x 360" the blank is at 3 and the height
    // starts at 6.
    const std::string height = row.size() > blank + 3 ? row.substr(blank + 3) : std::string();
    return ReadNumber(Trim(row.substr(0, blank)), size.width) && ReadNumber(Trim(height), size.height);
}

// " -s 320x240": what follows the first "s" and its blank, cut at the first "x".
bool ReadTargetSize(const std::string& sizeOption, Size& size)
{
    const std::string option = LowerAZ(sizeOption);
    const size_t s = option.find('s');
    if (s == std::string::npos) return false;
    const std::string text = option.size() > s + 2 ? option.substr(s + 2) : std::string();
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ReadNumber(text.substr(0, x), size.width) && ReadNumber(text.substr(x + 1), size.height);
}

// The scaled side as a whole, even number: the fraction dropped as written, odd values moved to
// the even neighbour (up when the last digit is 1, else down).
bool EvenWholeSide(double exact, long long& side)
{
    std::string written = WriteNumber(exact);
    written = written.substr(0, written.find('.'));
    if (!ReadWholeNumber(written, side)) return false;
    // 181 becomes 182, while 183 becomes 182 and 185 becomes 184.
    if (side % 2 != 0) side += (written.back() == '1') ? 1 : -1;
    return true;
}

// Half the difference of the two sides, made even; false when it is not whole.
bool EvenBar(double target, double scaled, long long& bar)
{
    // The larger side comes first, so the bar is never negative.
    const double d = target > scaled ? (target - scaled) / 2 : (scaled - target) / 2;
    if (!ReadWholeNumber(WriteNumber(d), bar)) return false;
    // Rounding down keeps the bars within the frame: 240 against 150 gives 45, then 44.
    if (bar % 2 != 0) bar -= 1;
    return true;
}

}  // namespace

int LetterboxDirection(const std::string& rowVideoSize, const std::string& sizeOption)
{
    Size source, target;
    // "0 x 0" parses but has no ratio; leaving here avoids dividing by zero.
    if (!ReadSourceSize(rowVideoSize, source) || source.width == 0 || source.height == 0) return 0;
    if (!ReadTargetSize(sizeOption, target) || target.height == 0) return 0;
    const double sourceRatio = source.width / source.height;
    const double targetRatio = target.width / target.height;
    // A relatively wider source fills the width and leaves room above and below: 640 x 360 in
    // 320x240 compares 1.78 with 1.33.
    if (sourceRatio > targetRatio) return 1;
    if (sourceRatio < targetRatio) return 2;
    return 0;
}

std::string PadTopBottom(const std::string& rowVideoSize, const std::string& sizeOption)
{
    Size source, target;
    if (!ReadSourceSize(rowVideoSize, source) || source.width == 0 || source.height == 0) return "error";
    if (!ReadTargetSize(sizeOption, target)) return "error";
    long long height = 0, bar = 0;
    // For 640 x 360 in 320x240 the height is 180 and each bar 30, giving " -s 320x180 -padtop 30
    // -padbottom 30".
    if (!EvenWholeSide(target.width / (source.width / source.height), height)) return "error";
    if (!EvenBar(target.height, static_cast<double>(height), bar)) return "error";
    // The picture height is taken from the frame less both bars, not from the scaled height, so
    // that picture and bars add up to the frame even after the bar was rounded.
    std::string size =
        " -s " + WriteNumber(target.width) + "x" + WriteNumber(target.height - 2.0 * static_cast<double>(bar));
    if (bar == 0) return size;
    const std::string b = std::to_string(bar);
    return size + " -padtop " + b + " -padbottom " + b;
}

std::string PadLeftRight(const std::string& rowVideoSize, const std::string& sizeOption)
{
    Size source, target;
    if (!ReadSourceSize(rowVideoSize, source) || source.width == 0 || source.height == 0) return "error";
    if (!ReadTargetSize(sizeOption, target)) return "error";
    long long width = 0, bar = 0;
    // The same steps with the sides swapped: 320 x 240 in 640x360 gives a width of 480 and bars of
    // 80.
    if (!EvenWholeSide((source.width / source.height) * target.height, width)) return "error";
    if (!EvenBar(target.width, static_cast<double>(width), bar)) return "error";
    std::string size =
        " -s " + WriteNumber(target.width - 2.0 * static_cast<double>(bar)) + "x" + WriteNumber(target.height);
    if (bar == 0) return size;
    const std::string b = std::to_string(bar);
    return size + " -padleft " + b + " -padright " + b;
}

std::string LetterboxedSize(const std::string& rowVideoSize, const std::string& sizeOption)
{
    std::string padded;
    switch (LetterboxDirection(rowVideoSize, sizeOption)) {
    case 1: padded = PadTopBottom(rowVideoSize, sizeOption); break;
    case 2: padded = PadLeftRight(rowVideoSize, sizeOption); break;
    default: return sizeOption;
    }
    // The word "error" must not end up in the encoder's options, so the plain size stands in for
    // it.
    return padded == "error" ? sizeOption : padded;
}

}  // namespace core
