// The encoder probe with a scripted stand-in for the odd outputs and with the real encoder, each
// under the encoder's usual name in a program folder of the test's own.
#include <gtest/gtest.h>

#include "intake/video_info.h"
#include "intake_rig.h"
#include "other_programs_encoder.h"
#include "test_os.h"
#include "platform/process.h"

using rig::Rig;
using rig::RowTexts;
using rig::TempFolder;
using Texts = std::vector<std::string>;

namespace {

const std::string DescribedClip =
    "write Input #0, rm\\r\\n  Duration: 00:03:10.5, start: 0.000000, bitrate: 600 kb/s\\r\\n"
    "    Stream #0:0: Video: rv40, 640x480, 23.98 fps\\r\\n    Stream #0:1: Audio: cook, 44100 Hz, stereo\\r\\n";

// True once the process has ended and its exit was collected, waiting up to 5 s for it.
bool ProcessGone(int pid)
{
    for (int i = 0; i < 250; ++i) {
        if (!fakes::ProcessRunning(pid)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// A rig whose program folder holds the scripted encoder with the given scripts for the plain and
// the tolerant input mode.
struct ScriptedRig : Rig {
    ScriptedRig(const std::string& plainScript, const std::string& directShowScript = {},
                intake::IntakeOptions options = FastOptions())
        : Rig(nullptr, options)
    {
        state.appFolder = folder.Slashed();
        state.encoderName = folder.AddProgram(SCRIPTED_ENCODER_PATH, platform::EncoderFileName());
        folder.Write(state.encoderName + ".script", plainScript);
        folder.Write(state.encoderName + ".ds.script", directShowScript);
    }
    static intake::IntakeOptions FastOptions()
    {
        intake::IntakeOptions options;
        options.openingWaitMs = 100;
        return options;
    }
    Texts Arguments() const { return rig::ReadLines(folder.Path(state.encoderName + ".args")); }
    // True once the encoder that last started has ended and its exit was collected.
    bool EncoderGone() const
    {
        const Texts pid = rig::ReadLines(folder.Path(state.encoderName + ".pid"));
        return !pid.empty() && ProcessGone(std::stoi(pid[0]));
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
    EXPECT_FALSE(r.intake.ProbeFailed());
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
        EXPECT_TRUE(r.intake.ProbeFailed());
        EXPECT_EQ(r.host.rows.size(), 0u);
        EXPECT_TRUE(r.EncoderGone());

        r.intake.ProbeMediaFile("/v/clip.rm", true);
        EXPECT_TRUE(r.intake.ProbeFailed());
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
    EXPECT_FALSE(r.intake.ProbeFailed());
}

TEST(ProbeMediaFile, CancelEndsAnEncoderThatStaysSilent)
{
    ScriptedRig r("stall\n");
    r.host.duringWait = [&](std::uint32_t) {
        if (r.host.waits.size() == 10) r.intake.Cancel();
    };
    r.Add({"/v/stuck.rm"});  // no picture found: the probe decides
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
    // Where names cannot hold a double quote, a single one stands in.
    const std::string quote = fakes::NamesMayHoldQuotes() ? "\"" : "'";
    const std::string quotedVideo = inputs.Path("K\xC3\xA4stchen " + quote + "zwei" + quote + ".rm");
    const std::string quotedSound = inputs.Path("Ton " + quote + "\xC3\xA4" + quote + ".ra");
    std::filesystem::copy_file(fixtures + "/rv10_320x240.rm", fakes::PathOf(quotedVideo));
    std::filesystem::copy_file(audio, fakes::PathOf(quotedSound));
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
        {quotedVideo, {"320 x 240", "25", "00:00:02"}},
        {quotedSound, {"0 x 0", "0", "00:00:02"}},
        // A metafile: the component sees text, the encoder follows it to the video.
        {fixtures + "/local_path.ram", {"320 x 240", "25", "00:00:02"}},
    };
    if (fakes::PermissionsLockThisUserOut()) {
        const std::string locked = inputs.Path("locked.rm");
        std::filesystem::copy_file(fixtures + "/rv10_320x240.rm", locked);
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        cases.push_back({locked, {"Unknown", "", ""}});
    }

    intake::MediaInfoVideoInfo component;
    Rig r(&component);
    TempFolder program;
    r.state.appFolder = program.Slashed();
    r.state.encoderName = program.AddProgram(VTRANS_PROGRAM, platform::EncoderFileName());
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

namespace {

// A rig whose scripted encoder plays each input as its own script, noting every start beside it,
// so each file of one adding behaves as the test says.
struct OwnScriptsRig : Rig {
    explicit OwnScriptsRig(intake::IntakeOptions options = {}) : Rig(nullptr, options)
    {
        state.appFolder = program.Slashed();
        state.encoderName = program.AddProgram(SCRIPTED_ENCODER_PATH, platform::EncoderFileName());
    }
    std::string Input(const std::string& name, const std::string& script) const { return inputs.Write(name, script); }
    // The process ids of the encoder's starts on this input.
    static std::vector<int> Starts(const std::string& input)
    {
        std::vector<int> pids;
        for (const std::string& run : rig::ReadLines(input + ".runs")) pids.push_back(std::stoi(run));
        return pids;
    }
    TempFolder program, inputs;
};

std::string DescriptionLasting(const std::string& duration)
{
    return "write Input #0, rm\\r\\n  Duration: " + duration +
        ".0, start: 0.000000\\r\\n"
        "    Stream #0:0: Audio: cook, 44100 Hz, stereo\\r\\n";
}

}  // namespace

TEST(AddMediaFiles, AFileNoEncoderCouldReadGetsItsRowAndReasonWithoutAProbe)
{
    OwnScriptsRig r;
    const std::string empty = r.Input("empty.rm", "");
    const std::string looped = r.inputs.Path("looped.rm");
    if (!fakes::MakeSymlink(looped, looped)) GTEST_SKIP() << "this system makes no symbolic links here";
    const std::string folder = r.inputs.Path("folder.rm");
    std::filesystem::create_directory(folder);
    const std::string fine = r.Input("fine.ra", DescriptionLasting("00:00:05"));
    r.Add({empty, looped, folder, fine});

    ASSERT_EQ(r.host.rows.size(), 4u);
    EXPECT_EQ(RowTexts(r.host.rows[0]), (Texts{empty, "Unknown", "", "", "MP4", "", ""}));
    EXPECT_EQ(r.host.problems,
              (Texts{"the file is empty", "the source cannot be read: too many levels of symbolic links",
                     "the source is a folder", ""}));
    EXPECT_EQ(r.Starts(empty).size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder + ".runs"));
    EXPECT_EQ(r.Starts(fine).size(), 1u);
    EXPECT_EQ(RowTexts(r.host.rows[3])[3], "00:00:05");
    // Nor does the component read them.
    EXPECT_EQ(r.fakeVideoInfo.analysed, Texts{fine});
}

TEST(AddMediaFiles, TheNextProbeRunsWhileOneIsReadAndRowsKeepTheFilesOrder)
{
    OwnScriptsRig r;
    const std::string slow = r.Input("slow.ra", "sleep 400\n" + DescriptionLasting("00:00:05") + "\n");
    const std::string quick = r.Input("quick.ra", DescriptionLasting("00:00:07") + "\n");
    const std::string last = r.Input("last.ra", DescriptionLasting("00:00:09") + "\n");
    bool quickStartedBeforeSlowsRow = false;
    r.host.duringWait = [&](std::uint32_t) {
        if (r.host.rows.empty() && !OwnScriptsRig::Starts(quick).empty()) quickStartedBeforeSlowsRow = true;
    };
    r.Add({slow, quick, last});

    EXPECT_TRUE(quickStartedBeforeSlowsRow);
    ASSERT_EQ(r.host.rows.size(), 3u);
    EXPECT_EQ(RowTexts(r.host.rows[0]), (Texts{slow, "0 x 0", "0", "00:00:05", "MP4", "", ""}));
    EXPECT_EQ(RowTexts(r.host.rows[1]), (Texts{quick, "0 x 0", "0", "00:00:07", "MP4", "", ""}));
    EXPECT_EQ(RowTexts(r.host.rows[2]), (Texts{last, "0 x 0", "0", "00:00:09", "MP4", "", ""}));
    EXPECT_EQ(r.host.underWay, (Texts{slow, quick, last}));
    EXPECT_EQ(r.host.counts, (Texts{"1 of 3", "2 of 3", "3 of 3"}));
    for (const std::string& input : {slow, quick, last}) EXPECT_EQ(OwnScriptsRig::Starts(input).size(), 1u) << input;
}

TEST(AddMediaFiles, CancelEndsTheProbeBeingReadAndTheOneAheadAndNoOtherProgramsEncoder)
{
    OwnScriptsRig r;
    fakes::OtherProgramsEncoder other;
    ASSERT_TRUE(other.Started());
    const std::string first = r.Input("first.ra", "stall\n"), second = r.Input("second.ra", "stall\n");
    const std::string third = r.Input("third.ra", "stall\n");
    // Cancel once the probe ahead runs, or after some seconds so that a missing one fails, not hangs.
    r.host.duringWait = [&](std::uint32_t) {
        const bool aheadStarted = !OwnScriptsRig::Starts(second).empty();
        if (r.intake.AnalysisRunning() && (aheadStarted || r.host.waits.size() > 250)) r.intake.Cancel();
    };
    r.Add({first, second, third});

    ASSERT_EQ(OwnScriptsRig::Starts(first).size(), 1u);
    ASSERT_EQ(OwnScriptsRig::Starts(second).size(), 1u);
    EXPECT_TRUE(ProcessGone(OwnScriptsRig::Starts(first)[0]));
    EXPECT_TRUE(ProcessGone(OwnScriptsRig::Starts(second)[0]));
    EXPECT_TRUE(OwnScriptsRig::Starts(third).empty());
    EXPECT_TRUE(other.Running()) << "another program's encoder was ended";
    // The file under way keeps its row with what its encoder said; the one ahead gets none.
    ASSERT_EQ(r.host.rows.size(), 1u);
    EXPECT_EQ(r.host.rows[0].caption, first);
    EXPECT_EQ(r.host.underWay, (Texts{first, second}));
    EXPECT_EQ(r.host.journal.back(), "analysis ended");
    EXPECT_EQ(r.host.unlocks, 1);
}

TEST(AddMediaFiles, ARefusedFileEndsItsOwnProbeOnlyAndTheOneAheadRunsOn)
{
    OwnScriptsRig r;
    fakes::OtherProgramsEncoder other;
    ASSERT_TRUE(other.Started());
    const std::string refused = r.Input("refused.rm",
                                        "direct:write Unknown format\\r\\n\n"
                                        "direct:stall\n"
                                        "ds:" +
                                            DescriptionLasting("00:00:03") + "\n");
    const std::string ahead = r.Input("ahead.ra", "sleep 300\n" + DescriptionLasting("00:00:04") + "\n");
    r.Add({refused, ahead});

    ASSERT_EQ(r.host.rows.size(), 2u);
    EXPECT_EQ(RowTexts(r.host.rows[0]), (Texts{refused, "0 x 0", "0", "00:00:03", "MP4", "", ""}));
    EXPECT_EQ(RowTexts(r.host.rows[1]), (Texts{ahead, "0 x 0", "0", "00:00:04", "MP4", "", ""}));
    const std::vector<int> refusedStarts = OwnScriptsRig::Starts(refused);
    ASSERT_EQ(refusedStarts.size(), 2u);  // the plain mode, then the tolerant one
    EXPECT_TRUE(ProcessGone(refusedStarts[0])) << "the refused probe still runs";
    // The probe ahead was left to finish: one start gave its row.
    EXPECT_EQ(OwnScriptsRig::Starts(ahead).size(), 1u);
    EXPECT_TRUE(other.Running()) << "another program's encoder was ended";
}
