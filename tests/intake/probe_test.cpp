// The encoder probe with a scripted stand-in for the odd outputs and with the real encoder. Ending
// encoders by name reaches only the uniquely named copies these tests make, so they can run beside
// any other test.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>

#include "intake/video_info.h"
#include "intake_rig.h"

using rig::Rig;
using rig::RowTexts;
using rig::TempFolder;
using Texts = std::vector<std::string>;

namespace {

const std::string DescribedClip =
    "write Input #0, rm\\r\\n  Duration: 00:03:10.5, start: 0.000000, bitrate: 600 kb/s\\r\\n"
    "    Stream #0:0: Video: rv40, 640x480, 23.98 fps\\r\\n    Stream #0:1: Audio: cook, 44100 Hz, stereo\\r\\n";

// A rig whose program folder holds the scripted encoder with the given scripts for the plain and
// the tolerant input mode.
struct ScriptedRig : Rig {
    ScriptedRig(const std::string& plainScript, const std::string& directShowScript = {},
                intake::IntakeOptions options = FastOptions())
        : Rig(nullptr, options)
    {
        state.AppFolder = folder.Slashed();
        state.EncoderName = folder.AddOwnCopy(SCRIPTED_ENCODER_PATH, "fake-encoder-");
        folder.Write(state.EncoderName + ".script", plainScript);
        folder.Write(state.EncoderName + ".ds.script", directShowScript);
    }
    static intake::IntakeOptions FastOptions()
    {
        intake::IntakeOptions options;
        options.openingWaitMs = 100;
        return options;
    }
    Texts Arguments() const { return rig::ReadLines(folder.Path(state.EncoderName + ".args")); }
    // True once the encoder that last started has ended and its exit was collected.
    bool EncoderGone() const
    {
        const Texts pid = rig::ReadLines(folder.Path(state.EncoderName + ".pid"));
        if (pid.empty()) return false;
        for (int i = 0; i < 250; ++i) {
            if (kill(std::stoi(pid[0]), 0) != 0 && errno == ESRCH) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    TempFolder folder;
};

}  // namespace

TEST(ProbeMediaFile, AcceptedOutputGivesARowFromWhatTheEncoderPrinted)
{
    ScriptedRig r(DescribedClip);
    const std::string path = "  /videos/my \"clip\" \xC3\xA9t\xC3\xA9.rm  ";
    r.intake.ProbeMediaFile(path, false);

    // The command holds the trimmed path as one argument, whatever it contains; the row keeps it whole.
    EXPECT_EQ(r.Arguments(), (Texts{"-@", "-y", "-i", "/videos/my \"clip\" \xC3\xA9t\xC3\xA9.rm"}));
    ASSERT_EQ(r.host.rows.size(), 1u);
    EXPECT_EQ(RowTexts(r.host.rows[0]), (Texts{path, "640 x 480", "23.98", "00:03:10", "MP4", "", ""}));
    EXPECT_TRUE(r.host.rows[0].checked);
    EXPECT_FALSE(r.state.ProbeFailed);
    EXPECT_EQ(r.intake.ProbeFilePath(), path);
    EXPECT_EQ(r.intake.CapturedLines().front(), "Input #0, rm");
    // The host handled its events before the start and while the output came, and never waited idle.
    EXPECT_GE(r.host.waits.size(), 2u);
    EXPECT_EQ(r.host.waits, std::vector<std::uint32_t>(r.host.waits.size(), 0));
}

TEST(ProbeMediaFile, TheTolerantModePrefixesTheTrimmedPath)
{
    ScriptedRig r("", DescribedClip);
    r.intake.ProbeMediaFile(" /videos/clip.rm", true);
    EXPECT_EQ(r.Arguments(), (Texts{"-@", "-y", "-i", "DS:\\\\/videos/clip.rm"}));
    ASSERT_EQ(r.host.rows.size(), 1u);
    EXPECT_EQ(r.host.rows[0].subItems[0], "640 x 480");
}

TEST(ProbeMediaFile, RejectedOutputEndsTheEncoderAndGivesARowOnlyInTheTolerantMode)
{
    // First outputs that do not begin with "Input #0,": another text, a first piece too short to
    // tell, an empty first line, another letter case. Each encoder then stays silent for ever.
    const Texts firstOutputs = {"write error: cannot open\\r\\n", "write Inp", "write \\r\\nInput #0, rm\\r\\n",
                                "write input #0, rm\\r\\n", "write \\0Input #0, rm\\r\\n"};
    for (const std::string& first : firstOutputs) {
        SCOPED_TRACE(first);
        ScriptedRig r(first + "\nstall\n", first + "\nstall\n");
        r.intake.ProbeMediaFile("/v/clip.rm", false);
        EXPECT_TRUE(r.state.ProbeFailed);
        EXPECT_EQ(r.host.rows.size(), 0u);
        EXPECT_TRUE(r.EncoderGone());

        r.intake.ProbeMediaFile("/v/clip.rm", true);
        EXPECT_TRUE(r.state.ProbeFailed);
        ASSERT_EQ(r.host.rows.size(), 1u);
        EXPECT_EQ(RowTexts(r.host.rows[0]), (Texts{"/v/clip.rm", "Unknown", "", "", "MP4", "", ""}));
        EXPECT_TRUE(r.EncoderGone());
    }
}

TEST(ProbeMediaFile, ALineCutByAPauseOfTheEncoderIsJoined)
{
    ScriptedRig r("write Input #0, rm\\r\\n  Dura\nsleep 300\n"
                  "write tion: 00:01:00.00, start: 0\\r\\n  Stream #0:0: Video: rv10, 320x240, 25.00 fps\\r\\n");
    r.intake.ProbeMediaFile("/v/clip.rm", false);
    ASSERT_EQ(r.host.rows.size(), 1u);
    EXPECT_EQ(RowTexts(r.host.rows[0]), (Texts{"/v/clip.rm", "320 x 240", "25", "00:01:00", "MP4", "", ""}));
    EXPECT_EQ(r.intake.CapturedLines()[1], "  Duration: 00:01:00.00, start: 0");
}

TEST(ProbeMediaFile, AnEncoderThatCannotStartAddsNothing)
{
    Rig r;
    r.intake.ProbeMediaFile("/v/clip.rm", false);
    r.intake.ProbeMediaFile("/v/clip.rm", true);
    EXPECT_EQ(r.host.rows.size(), 0u);
    EXPECT_FALSE(r.state.ProbeFailed);
}

TEST(ProbeMediaFile, CancelEndsAnEncoderThatStaysSilent)
{
    ScriptedRig r("stall\n");
    r.state.AnalysisRunning = true;
    r.host.duringWait = [&](std::uint32_t) {
        if (r.host.waits.size() == 10) r.intake.Cancel();
    };
    r.intake.ProbeMediaFile("/v/stuck.rm", false);
    EXPECT_TRUE(r.EncoderGone());
    // The file under way still gets its row, with what the encoder said: nothing.
    ASSERT_EQ(r.host.rows.size(), 1u);
    EXPECT_EQ(RowTexts(r.host.rows[0]), (Texts{"/v/stuck.rm", "0 x 0", "0", "", "MP4", "", ""}));
}

TEST(AddMediaFiles, APictureLessFileGoesToThePlainProbeThenTheTolerantOne)
{
    ScriptedRig r("write Unknown format\\r\\n", DescribedClip);
    r.Add({"/v/sound.rm"});
    ASSERT_EQ(r.host.rows.size(), 1u);
    EXPECT_EQ(RowTexts(r.host.rows[0]), (Texts{"/v/sound.rm", "640 x 480", "23.98", "00:03:10", "MP4", "", ""}));
    EXPECT_EQ(r.Arguments().back(), "DS:\\\\/v/sound.rm");
}

// With the real encoder and the real component: the fixtures and the bad inputs a user may choose.
TEST(AddMediaFiles, RealFilesAndBadInputs)
{
    TempFolder inputs;
    const std::string fixtures = FIXTURES;
    const std::string audio = fixtures + "/audio_ac3.ra";
    std::filesystem::copy_file(fixtures + "/rv10_320x240.rm", inputs.Path("K\xC3\xA4stchen \"zwei\".rm"));
    std::filesystem::copy_file(audio, inputs.Path("Ton \"\xC3\xA4\".ra"));
    const std::string vanished = inputs.Write("vanished.rm", "");
    std::filesystem::remove(vanished);

    struct Case {
        std::string path;
        Texts expected;  // size, rate, duration
    };
    std::vector<Case> cases = {
        {fixtures + "/rv10_320x240.rm", {"320 x 240", "25", "00:00:02"}},
        {audio, {"0 x 0", "0", "00:00:02"}},
        {fixtures + "/text_named.rm", {"Unknown", "", ""}},
        {fixtures + "/zero_bytes.rm", {"Unknown", "", ""}},
        {vanished, {"Unknown", "", ""}},
        {"  " + audio + " ", {"0 x 0", "0", "00:00:02"}},  // the component misses it, the probe trims
        {inputs.Path("K\xC3\xA4stchen \"zwei\".rm"), {"320 x 240", "25", "00:00:02"}},
        {inputs.Path("Ton \"\xC3\xA4\".ra"), {"0 x 0", "0", "00:00:02"}},
        // A metafile: the component sees text, the encoder follows it to the video.
        {fixtures + "/local_path.ram", {"320 x 240", "25", "00:00:02"}},
    };
    if (geteuid() != 0) {
        const std::string locked = inputs.Path("locked.rm");
        std::filesystem::copy_file(fixtures + "/rv10_320x240.rm", locked);
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        cases.push_back({locked, {"Unknown", "", ""}});
    }

    intake::MediaInfoVideoInfo component;
    Rig r(&component);
    TempFolder program;
    r.state.AppFolder = program.Slashed();
    r.state.EncoderName = program.AddOwnCopy(VTRANS_PROGRAM, "vtrans-intake-");
    std::vector<std::string> paths;
    paths.reserve(cases.size());
    for (const Case& c : cases) paths.push_back(c.path);
    r.Add(paths);

    ASSERT_EQ(r.host.rows.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Texts& sub = r.host.rows[i].subItems;
        EXPECT_EQ(r.host.rows[i].caption, cases[i].path);
        EXPECT_EQ((Texts{sub[0], sub[1], sub[2]}), cases[i].expected) << cases[i].path;
    }
}
