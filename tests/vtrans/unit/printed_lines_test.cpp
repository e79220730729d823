/*
 * Fixes the text of progress lines and frame rates, which another program cuts apart by field
 * names, so spacing and wording matter as much as the numbers.
 */
#include <gtest/gtest.h>

#include "printed_lines.h"

using namespace vtrans;

namespace {

// Counts overlapping hits too, as each search resumes one character after the last hit.
size_t Count(const std::string& text, const std::string& word)
{
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(Report, VideoProgressLineHasTheFieldsTheRunnerCuts)
{
    Progress p;
    p.hasVideo = true;
    p.frames = 123;
    p.fps = 41;
    p.quality = 3.5;
    p.bytes = int64_t{2048} * 1024;
    p.seconds = 4.1;
    const std::string line = ProgressLine(p);
    EXPECT_EQ(line.rfind("frame=123 ", 0), 0u) << line;
    EXPECT_NE(line.find("size=2048kB"), std::string::npos) << line;
    EXPECT_NE(line.find("time=4.10 "), std::string::npos) << line;
    // A second "time" would mislead a reader that searches for the word.
    EXPECT_EQ(Count(line, "time"), 1u) << line;
}

TEST(Report, AudioOnlyProgressHasNoFrameCount)
{
    Progress p;
    p.bytes = 5000;
    p.seconds = 1;
    const std::string line = ProgressLine(p);
    EXPECT_EQ(line.find("frame="), std::string::npos) << line;
    // 5000 / 1024 is 4.88, cut down to 4.
    EXPECT_EQ(line.rfind("size=4kB ", 0), 0u) << line;
}

TEST(Report, SizeNeverExceedsSixDigits)
{
    Progress p;
    // 5 GiB is 5242880 kB, seven digits, so the field stops at 999999.
    p.bytes = 5LL * 1024 * 1024 * 1024;
    const std::string line = ProgressLine(p);
    EXPECT_NE(line.find("size=999999kB"), std::string::npos) << line;
}

TEST(Report, FrameRatesPrintAsTheProbeExpects)
{
    EXPECT_EQ(FormatFrameRate(30000.0 / 1001), "29.97");
    EXPECT_EQ(FormatFrameRate(24000.0 / 1001), "23.98");
    EXPECT_EQ(FormatFrameRate(25), "25");
    EXPECT_EQ(FormatFrameRate(0), "0");
}
