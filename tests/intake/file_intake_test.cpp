// Adding files over the fake host: the order of the steps, the component's figures in the rows,
// the host's events handled between files, and Cancel. The encoder is missing here, so a file that
// went to the probe would get no row at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "intake_rig.h"

using rig::Rig;
using rig::RowTexts;
using Texts = std::vector<std::string>;

TEST(AddMediaFiles, ChosenFilesBecomeCheckedRowsInTheDialogsOrder)
{
    Rig r;
    r.fakeVideoInfo.records = {{"/v/c.rm", {640, 480, 25, "00:10"}},
                               {"/v/a.rmvb", {320, 240, 15, "01:00"}},
                               {"/v/b.ram", {176, 144, 30, "00:02"}}};
    std::vector<std::size_t> rowsAtWait;
    r.host.duringWait = [&](std::uint32_t) { rowsAtWait.push_back(r.host.rows.size()); };

    r.Add({"/v/c.rm", "/v/a.rmvb", "/v/b.ram"});

    ASSERT_EQ(r.host.rows.size(), 3u);
    EXPECT_EQ(RowTexts(r.host.rows[0]), (Texts{"/v/c.rm", "640 x 480", "25", "00:00:10", "MP4", "", ""}));
    EXPECT_EQ(RowTexts(r.host.rows[1]), (Texts{"/v/a.rmvb", "320 x 240", "15", "00:01:00", "MP4", "", ""}));
    EXPECT_EQ(RowTexts(r.host.rows[2]), (Texts{"/v/b.ram", "176 x 144", "30", "00:00:02", "MP4", "", ""}));
    EXPECT_EQ(r.fakeVideoInfo.analysed, (Texts{"/v/c.rm", "/v/a.rmvb", "/v/b.ram"}));
    EXPECT_EQ(r.host.underWay, r.fakeVideoInfo.analysed);
    EXPECT_EQ(r.host.counts, (Texts{"1 of 3", "2 of 3", "3 of 3"}));
    // RealMedia first as it always was, then RealAudio, every medium the program reads, and every file.
    ASSERT_EQ(r.host.dialogs.openFilters.size(), 1u);
    const std::string filter = r.host.dialogs.openFilters[0];
    EXPECT_TRUE(filter.starts_with("All Supported Files (*.rm;*.rmvb;*.ram)|*.rm;*.rmvb;*.ram|RealAudio (*.ra)|*.ra|"
                                   "All media files|*.rm;*.rmvb;*.ram;*.ra;*.avi;"))
        << filter;
    EXPECT_TRUE(filter.ends_with(";*.cda|All files (*)|*|")) << filter;
    for (const char* pattern : {";*.mp4;", ";*.mkv;", ";*.wav;", ";*.mov;"})
        EXPECT_NE(filter.find(pattern), std::string::npos) << pattern;
    // The host handles its events before each file, without an idle wait.
    EXPECT_EQ(r.host.waits, (std::vector<std::uint32_t>(3, 0)));
    EXPECT_EQ(rowsAtWait, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(r.host.journal, (Texts{"check required files", "lock", "analysis started", "analysis ended", "unlock"}));
    EXPECT_FALSE(r.intake.AnalysisRunning());
    EXPECT_FALSE(r.intake.AnalysisSplashHeld());
}

TEST(AddMediaFiles, ComponentFiguresBecomeRowTexts)
{
    struct Case {
        intake::VideoRecord video;
        Texts expected;  // size, rate, duration
    };
    const std::vector<Case> cases = {
        {{640, 480, 29.97, "03:10"}, {"640 x 480", "30", "00:03:10"}},
        {{320, 240, 23.976, "01:02:03"}, {"320 x 240", "24", "01:02:03"}},
        {{352, 288, 12.5, "00:05"}, {"352 x 288", "12", "00:00:05"}},
        {{352, 288, 13.5, "123:00:00"}, {"352 x 288", "14", "123:00:00"}},
        {{720, 576, 0, ""}, {"720 x 576", "0", ""}},
    };
    Rig r;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        paths.push_back("/v/" + std::to_string(i) + ".rm");
        r.fakeVideoInfo.records[paths.back()] = cases[i].video;
    }
    r.Add(paths);
    ASSERT_EQ(r.host.rows.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Texts& sub = r.host.rows[i].subItems;
        EXPECT_EQ((Texts{sub[0], sub[1], sub[2]}), cases[i].expected) << paths[i];
    }
}

TEST(AddMediaFiles, AudioCdTracksGoWithoutTheEncoderAndWithoutADuration)
{
    Rig r;
    r.fakeVideoInfo.records = {{"/cd/Track02.Cda", {176, 144, 25, "03:00"}}};
    r.Add({"/cd/Track01.CDA", "/cd/Track02.Cda", "/v/audio.ra"});
    // The .ra file has no picture, so only the missing encoder could have given it a row.
    ASSERT_EQ(r.host.rows.size(), 2u);
    EXPECT_EQ(RowTexts(r.host.rows[0]), (Texts{"/cd/Track01.CDA", "0 x 0", "0", "", "MP4", "", ""}));
    EXPECT_EQ(RowTexts(r.host.rows[1]), (Texts{"/cd/Track02.Cda", "176 x 144", "25", "", "MP4", "", ""}));
    EXPECT_EQ(r.fakeVideoInfo.analysed.size(), 3u);
    // One handling of events before each file and one before the probe tries to start the encoder.
    EXPECT_EQ(r.host.waits, (std::vector<std::uint32_t>(4, 0)));
}

TEST(AddMediaFiles, MissingEncoderStopsBeforeTheDialog)
{
    Rig r;
    r.host.requiredFileMissing = true;
    r.Add({"/v/a.rm"});
    EXPECT_TRUE(r.host.dialogs.openFilters.empty());
    EXPECT_EQ(r.host.journal, Texts{"check required files"});
    EXPECT_EQ(r.host.rows.size(), 0u);
}

TEST(AddMediaFiles, CancelledDialogUnlocksAndChangesNothingElse)
{
    Rig r;
    r.Add({});
    EXPECT_EQ(r.host.journal, (Texts{"check required files", "lock", "unlock"}));
    EXPECT_FALSE(r.host.analysisShown);
    EXPECT_TRUE(r.fakeVideoInfo.analysed.empty());
}

TEST(AddMediaFiles, CancelTakesEffectAtTheNextFile)
{
    Rig r;
    const Texts paths = {"/v/1.rm", "/v/2.rm", "/v/3.rm", "/v/4.rm", "/v/5.rm"};
    for (const auto& path : paths) r.fakeVideoInfo.records[path] = {320, 240, 25, "00:01"};
    // Cancel while the second file is being analysed; the close box is refused meanwhile.
    bool closeRefused = false;
    r.host.duringWait = [&](std::uint32_t) {
        closeRefused = !r.intake.AnalysisWindowMayClose();
        if (r.host.underWay.size() == 2 && r.host.rows.size() == 1) r.intake.Cancel();
    };
    r.Add(paths);

    EXPECT_TRUE(closeRefused);
    EXPECT_TRUE(r.intake.AnalysisWindowMayClose());
    EXPECT_EQ(r.host.rows.size(), 2u);
    EXPECT_EQ(r.fakeVideoInfo.analysed, (Texts{"/v/1.rm", "/v/2.rm"}));
    EXPECT_EQ(r.host.underWay, (Texts{"/v/1.rm", "/v/2.rm", "/v/3.rm"}));
    EXPECT_FALSE(r.host.analysisShown);
    EXPECT_EQ(r.host.journal.back(), "analysis ended");
    EXPECT_FALSE(r.intake.AnalysisRunning());
    EXPECT_EQ(r.host.unlocks, 1);  // by Cancel alone
}

TEST(AddMediaFiles, CancelDuringTheLastFileChangesNothingAndUnlocksOnceMore)
{
    Rig r;
    r.fakeVideoInfo.records = {{"/v/1.rm", {320, 240, 25, "00:01"}}, {"/v/2.rm", {320, 240, 25, "00:01"}}};
    r.host.duringWait = [&](std::uint32_t) {
        if (r.host.underWay.size() == 2 && r.intake.AnalysisRunning()) r.intake.Cancel();
    };
    r.Add({"/v/1.rm", "/v/2.rm"});
    EXPECT_EQ(r.host.rows.size(), 2u);
    EXPECT_EQ(r.host.unlocks, 2);
    EXPECT_FALSE(r.host.analysisShown);
}

// A component that takes its time over each file, as it does over a large or far-away one.
class SlowVideoInfo : public intake::MediaInformationComponent {
public:
    intake::VideoRecord Analyse(const std::string&) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        return {320, 240, 25, "00:01"};
    }
};

TEST(AddMediaFiles, TheHostHandlesItsEventsWhileTheComponentWorks)
{
    SlowVideoInfo slow;
    Rig r(&slow);
    std::vector<std::size_t> rowsAtWait;
    r.host.duringWait = [&](std::uint32_t) { rowsAtWait.push_back(r.host.rows.size()); };
    r.Add({"/v/1.rm", "/v/2.rm"});
    ASSERT_EQ(r.host.rows.size(), 2u);
    // Several times within each file's 150 ms, not only between the files.
    EXPECT_GE(std::count(rowsAtWait.begin(), rowsAtWait.end(), 0u), 3);
    EXPECT_GE(std::count(rowsAtWait.begin(), rowsAtWait.end(), 1u), 3);
}

TEST(AddGivenPaths, FoldersGiveTheirRealMediaFilesAndTheCountCoversThemAll)
{
    rig::TempFolder drop;
    std::filesystem::create_directories(drop.Path("album/sub"));
    const std::string one = drop.Write("album/one.rm", "x"), two = drop.Write("album/sub/two.ra", "x");
    drop.Write("album/notes.txt", "x");
    const std::string loose = drop.Write("loose.mov", "x");
    Rig r;
    for (const std::string& path : {one, two, loose}) r.fakeVideoInfo.records[path] = {320, 240, 25, "00:01"};

    EXPECT_EQ(r.intake.AddGivenPaths({drop.Path("album"), loose}), intake::FileIntake::Outcome::Handled);
    EXPECT_EQ(r.host.underWay, (Texts{two, one, loose}));
    EXPECT_EQ(r.host.counts, (Texts{"1 of 3", "2 of 3", "3 of 3"}));
    EXPECT_EQ(r.host.rows.size(), 3u);
    EXPECT_EQ(
        r.host.journal,
        (Texts{"check required files", "lock", "analysis started", "searching folders", "analysis ended", "unlock"}));
}

TEST(AddGivenPaths, FoldersWithoutRealMediaFilesAreSaidSoAndUnlock)
{
    rig::TempFolder drop;
    drop.Write("notes.txt", "x");
    Rig r;
    EXPECT_EQ(r.intake.AddGivenPaths({drop.Slashed()}), intake::FileIntake::Outcome::NoMediaFilesInFolders);
    EXPECT_TRUE(r.host.rows.empty());
    EXPECT_FALSE(r.host.analysisShown);
    EXPECT_EQ(r.host.unlocks, 1);
    EXPECT_FALSE(r.intake.AnalysisRunning());
}
