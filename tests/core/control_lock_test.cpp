#include "core/control_lock.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/format_catalogue.h"
#include "fake_controls.h"

using fakes::FakeEnableable;
using fakes::FakeSelector;
using fakes::Journal;

namespace {

// All lockable controls as fakes that write to one journal.
struct LockFixture {
    Journal journal;
    FakeSelector format{"ComboOutputFormat", &journal}, size{"ComboVideoSize", &journal},
        vbitrate{"ComboVideoBitrate", &journal}, framerate{"ComboVideoFramerate", &journal},
        abitrate{"ComboAudioBitrate", &journal}, channel{"ComboAudioChannel", &journal},
        vcodec{"ComboVideoCodec", &journal}, letterbox{"ComboLetterBox", &journal},
        sampling{"ComboSamplingRate", &journal}, acodec{"ComboAudioCodec", &journal},
        aspect{"ComboAspectRatio", &journal};
    FakeEnableable overwrite{"CheckBoxOverWrite", &journal}, shutdown{"CheckBoxShutDown", &journal},
        clearAll{"ClearAllButton", &journal}, remove{"RemoveButton", &journal}, track{"TrackBar1", &journal},
        addFiles{"AddFiles1", &journal}, convert{"Convert1", &journal}, exit{"Exit1", &journal},
        help{"OpenHelpFile1", &journal}, website{"VisitOurWebsite1", &journal}, about{"About1", &journal},
        options{"SetGeneralOptions1", &journal};

    core::LockableControls controls{&format,    &size,     &vbitrate, &framerate, &abitrate, &channel,
                                    &overwrite, &shutdown, &vcodec,   &letterbox, &sampling, &acodec,
                                    &clearAll,  &remove,   &track,    &aspect,    &addFiles, &convert,
                                    &exit,      &help,     &website,  &about,     &options};

    // Filling the list must leave no journal line, since the first test compares the whole journal
    // without clearing it.
    LockFixture() { core::FillOutputFormatList(format); }
};

// Laid out by hand, to be read as a table.
// clang-format off
const std::vector<std::string> SwitchingOrder = {
    "ComboOutputFormat", "ComboVideoSize", "ComboVideoBitrate", "ComboVideoFramerate", "ComboAudioBitrate",
    "ComboAudioChannel", "CheckBoxOverWrite", "CheckBoxShutDown", "ComboVideoCodec", "ComboLetterBox",
    "ComboSamplingRate", "ComboAudioCodec", "ClearAllButton", "RemoveButton", "TrackBar1", "ComboAspectRatio",
    "AddFiles1", "Convert1", "Exit1", "OpenHelpFile1", "VisitOurWebsite1", "About1", "SetGeneralOptions1"};
// clang-format on

std::vector<std::string> Expected(const std::string& suffix, const std::string& aspectState)
{
    std::vector<std::string> lines;
    lines.reserve(SwitchingOrder.size());
    for (const std::string& name : SwitchingOrder)
        lines.push_back(name + (name == "ComboAspectRatio" ? aspectState : suffix));
    return lines;
}

}  // namespace

TEST(LockControls, DisablesEveryControlInOrder)
{
    LockFixture f;
    core::LockControls(f.controls);
    EXPECT_EQ(f.journal, Expected(" off", " off"));
}

TEST(UnlockControls, EnablesInTheSameOrderAndAspectRatioFollowsTheFormat)
{
    const std::pair<std::string, std::string> cases[] = {
        {"AVI - Audio Video Interleave (*.avi)", " on"},
        {"MP3 - Mpeg Layer3 Audio (*.mp3)", " off"},
        {"ASF - Advance Streaming Format (*.asf)", " off"},
        {std::string(core::FormatSeparator), " on"},
        {"", " on"},
    };
    for (const auto& [format, aspectState] : cases) {
        LockFixture f;
        f.format.Select(format);
        core::LockControls(f.controls);
        // Drops the 23 lines written by the lock, so that the comparison below sees the unlock
        // alone.
        f.journal.clear();
        core::UnlockControls(f.controls);
        EXPECT_EQ(f.journal, Expected(" on", aspectState)) << "'" << format << "'";
        EXPECT_TRUE(f.format.Enabled() && f.sampling.Enabled() && f.vcodec.Enabled()) << format;
    }
}

TEST(UnlockControls, MissingControlsArePassedOver)
{
    LockFixture f;
    f.controls.overwrite = nullptr;
    f.controls.shutDown = nullptr;
    core::LockControls(f.controls);
    core::UnlockControls(f.controls);
    // 23 names less the two null entries leave 21 lines per call, 42 for lock and unlock together.
    EXPECT_EQ(f.journal.size(), 2 * (SwitchingOrder.size() - 2));
    EXPECT_TRUE(f.overwrite.Enabled());
}
