// The media information component on generated fixtures and on paths a user may give it.
#include <gtest/gtest.h>

#include <filesystem>

#include "intake/video_info.h"
#include "intake_rig.h"
#include "test_os.h"

namespace {
// The figures one path must give; a width, height and rate of 0 mean that no picture was found.
struct Expected {
    int width, height;
    double frameRate;
    std::string duration;
};
}  // namespace

TEST(MediaInfoVideoInfo, FindsThePictureOfVideoFilesAndNoneElsewhere)
{
    const std::string fixtures = FIXTURES;
    rig::TempFolder folder;
    // Where names cannot hold a double quote, a single one stands in.
    const std::string quote = fakes::NamesMayHoldQuotes() ? "\"" : "'";
    const std::string unusualName = folder.Path(" K\xC3\xA4stchen " + quote + "\xE2\x80\x9C" + quote + " .rm");
    // The content is that of the first case, so the same figures are expected and only the name
    // can make a difference.
    std::filesystem::copy_file(fixtures + "/rv20_640x480_10s.rm", fakes::PathOf(unusualName));

    // The audio file keeps its duration though it has no picture. An empty file, plain text, a
    // missing path and a folder give zeros and "00:00".
    const std::vector<std::pair<std::string, Expected>> cases = {
        {fixtures + "/rv20_640x480_10s.rm", {640, 480, 25, "00:10"}},
        {fixtures + "/rv20_640x360.rm", {640, 360, 25, "00:02"}},
        {fixtures + "/clip.mov", {320, 240, 25, "00:02"}},
        {unusualName, {640, 480, 25, "00:10"}},
        {fixtures + "/audio_ac3.ra", {0, 0, 0, "00:02"}},
        {fixtures + "/zero_bytes.rm", {0, 0, 0, "00:00"}},
        {fixtures + "/text_named.rm", {0, 0, 0, "00:00"}},
        {folder.Path("missing.rm"), {0, 0, 0, "00:00"}},
        {folder.Slashed(), {0, 0, 0, "00:00"}},
    };
    // One component analyses the paths in turn. The cases without a picture come after those with
    // one, so figures left over from an earlier file would show up as a mismatch.
    intake::MediaInfoVideoInfo component;
    for (const auto& [path, expected] : cases) {
        const intake::VideoRecord found = component.Analyse(path);
        EXPECT_EQ(found.width, expected.width) << path;
        EXPECT_EQ(found.height, expected.height) << path;
        EXPECT_DOUBLE_EQ(found.frameRate, expected.frameRate) << path;
        EXPECT_EQ(found.duration, expected.duration) << path;
    }
}
