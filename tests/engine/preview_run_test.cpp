// The preview's encoder runs: the input modes in order, and an ended preview's own encoder ended.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "engine/preview_run.h"
#include "other_programs_encoder.h"
#include "temp_folder.h"
#include "test_os.h"

namespace {

using Kind = core::PreviewOutcome::Kind;

// Each test gets its own temp folder and its own copy of the scripted encoder. Outcome() plays a
// script through to its end, while CallsOn() alone serves a test that must end the run midway.
class PreviewRunTest : public ::testing::Test {
protected:
    PreviewRunTest()
    {
        encoder_ = folder_.Path(platform::EncoderFileName());
        std::filesystem::copy_file(SCRIPTED_ENCODER_PATH, encoder_);
        // The copy is started as a program, so its owner needs the execute right.
        std::filesystem::permissions(encoder_, std::filesystem::perms::owner_all);
    }

    // One still call per mode on a script as the input operand: the tolerant mode first, as for
    // RealMedia.
    std::vector<core::EncoderCall> CallsOn(const std::string& script)
    {
        // A script of its own each time, so its starts are counted apart.
        script_ = folder_.Write("source" + std::to_string(++scripts_) + ".rm", script);
        std::vector<core::EncoderCall> calls;
        // The two calls differ only in this prefix and both name the same preview.png.
        for (const std::string prefix : {"DS:\\\\", ""})
            calls.push_back({"",
                             {encoder_, "-@", "-y", "-i", prefix + script_, folder_.Path("source.avi"), "-ss", "0.500",
                              "-still", folder_.Path("preview.png")},
                             folder_.Path("preview.png")});
        return calls;
    }

    // Counts the lines noted beside the latest script, so it must follow CallsOn() or Outcome(). A
    // file not there yet counts as 0.
    std::size_t Runs() const
    {
        std::ifstream runs(script_ + ".runs");
        std::size_t count = 0;
        for (std::string line; std::getline(runs, line);) ++count;
        return count;
    }

    core::PreviewOutcome Outcome(const std::string& script)
    {
        // Declared before the run, whose callback refers to it, so it is destroyed after the run.
        std::promise<core::PreviewOutcome> came;
        engine::PreviewRun run(CallsOn(script), folder_.Slashed(),
                               [&came](const core::PreviewOutcome& outcome) { came.set_value(outcome); });
        // Blocks until the outcome is told; a second telling would make set_value throw.
        return came.get_future().get();
    }

    fakes::TempFolder folder_;
    std::string encoder_, script_;
    int scripts_ = 0;
};

const std::string Opened = "print Input #0, rm\n";

TEST_F(PreviewRunTest, TheOtherInputModeOnlyForASourceThisModeCouldNotRead)
{
    // The ds run fails and the direct run succeeds, hence two runs. The height is 180, from
    // "picture 320x180", not the 240 of the still.
    const core::PreviewOutcome picture =
        Outcome(Opened +
                "ds:print error: cannot decode the input\nds:exit 1\n"
                "direct:print Still: 320x240, picture 320x180, aspect 4:3, source 640x360\n");
    EXPECT_EQ(picture.kind, Kind::Picture);
    EXPECT_EQ(picture.picture.pictureHeight, 180);
    EXPECT_EQ(Runs(), 2u);

    const core::PreviewOutcome sound = Outcome(Opened + "print error: the input has no picture\nexit 1\n");
    EXPECT_EQ(sound.kind, Kind::SourceWithoutPicture);
    EXPECT_EQ(Runs(), 1u);

    // When both modes fail, the later mode's error is the one told.
    const core::PreviewOutcome unreadable =
        Outcome("ds:print error: first mode\ndirect:print error: second mode\nexit 1\n");
    EXPECT_EQ(unreadable, (core::PreviewOutcome{Kind::Unreadable, {}, "second mode"}));
}

TEST_F(PreviewRunTest, EndingAPreviewEndsItsOwnEncoderAndNoOther)
{
    fakes::OtherProgramsEncoder other;
    ASSERT_TRUE(other.Started());
    bool told = false;
    // Held by pointer so that the test can destroy it while the encoder stalls.
    auto run = std::make_unique<engine::PreviewRun>(CallsOn(Opened + "stall\n"), folder_.Slashed(),
                                                    [&told](const core::PreviewOutcome&) { told = true; });
    // Until the stand-in has noted its start, there is nothing of its own to end.
    for (int wait = 0; wait < 200 && Runs() == 0; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream runs(script_ + ".runs");
    // Stays 0 if no start was noted within the 200 waits of 10 ms, and the assertion then stops
    // the test.
    int pid = 0;
    runs >> pid;
    ASSERT_GT(pid, 0);
    // The encoder must be gone when the destructor returns, as the checks below do not wait.
    run.reset();
    EXPECT_FALSE(told);
    EXPECT_FALSE(fakes::ProcessRunning(pid)) << "the preview's encoder still runs";
    EXPECT_TRUE(other.Running());
    // Still one run: the ended first mode is not followed by the second.
    EXPECT_EQ(Runs(), 1u);
}

}  // namespace
