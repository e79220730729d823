/*
 * Checks which files a folder scan finds and in what order, on real trees built in a temporary
 * folder. Each test makes its tree through the fixture, scans it and compares whole lists of
 * paths, so an extra, missing or misplaced file fails alike. Folders that cannot be read come back
 * through an optional second list. The last test covers the call that takes files and folders
 * mixed.
 */
#include "intake/folder_scan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "test_os.h"

namespace fs = std::filesystem;

namespace {

class ScanTree : public ::testing::Test {
protected:
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, and also after a skip, so the locks are
        // off by the time folder_ goes.
        for (const fs::path& locked : locked_) fs::permissions(locked, fs::perms::owner_all);
    }
    std::string Touch(const std::string& relative)
    {
        const fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a scan looks at it.
        std::ofstream(path) << "x";
        return Root() + "/" + relative;  // as the program writes paths: "/" between the parts
    }
    void Lock(const std::string& relative)
    {
        // Noted before the permissions change, so TearDown restores the folder even if a later
        // step throws.
        locked_.push_back(root_ / relative);
        fs::permissions(root_ / relative, fs::perms::none);
    }
    std::string Root() const { return root_.string(); }

    fakes::TempFolder folder_{"reelvane-scan"};
    // Must stay declared after folder_, which it reads while being initialised. parent_path drops
    // a trailing separator: "/tmp/x/" becomes "/tmp/x", so Root() + "/" holds just one.
    fs::path root_ = fs::path(folder_.Slashed()).parent_path();
    std::vector<fs::path> locked_;
};

}  // namespace

TEST_F(ScanTree, SubFoldersFirstThenFilesEachInNameOrder)
{
    Touch("b10.rm");
    Touch("B2.RMVB");
    Touch("a.ra");
    Touch("notes.txt");
    Touch("clip.mp4");
    Touch("Season 10/e1.rm");
    Touch("season 2/E10.ram");
    Touch("season 2/e9.rm");
    Touch("season 2/deeper/x.rm");
    fs::create_directories(root_ / "empty");
    Touch("odd.rm.part");

    const std::string r = Root();
    // Names compare without regard to case and with digits as numbers: "season 2" before "Season
    // 10", "e9" before "E10", "B2" before "b10". The text file, the mp4, "odd.rm.part" and the
    // empty folder leave no entry.
    const std::vector<std::string> expected = {
        r + "/season 2/deeper/x.rm",
        r + "/season 2/e9.rm",
        r + "/season 2/E10.ram",
        r + "/Season 10/e1.rm",
        r + "/a.ra",
        r + "/B2.RMVB",
        r + "/b10.rm",
    };
    EXPECT_EQ(intake::RealMediaFilesUnder(r), expected);
    // A trailing separator on the folder gives the same paths, not a doubled one.
    EXPECT_EQ(intake::RealMediaFilesUnder(r + "/"), expected);
}

TEST_F(ScanTree, FollowsLinksToFilesButNotToFolders)
{
    const std::string real = Touch("store/real.rm");
    if (!fakes::MakeSymlink(real, root_ / "linked.rm")) GTEST_SKIP() << "this system makes no symbolic links here";
    fs::create_symlink(root_ / "missing.rm", root_ / "dangling.rm");
    fs::create_directories(root_ / "loop");
    fs::create_directory_symlink(root_, root_ / "loop" / "up");  // would never end if followed

    const std::string r = Root();
    // The linked file is listed under the link's own path, beside its target; the dangling link is
    // left out.
    EXPECT_EQ(intake::RealMediaFilesUnder(r), (std::vector<std::string>{r + "/store/real.rm", r + "/linked.rm"}));
}

TEST_F(ScanTree, AMissingFolderIsNamedAndGivesNothing)
{
    std::vector<std::string> unreadable;
    const std::string missing = Root() + "/not-there";
    EXPECT_TRUE(intake::RealMediaFilesUnder(missing, &unreadable).empty());
    EXPECT_EQ(unreadable, std::vector<std::string>{missing});
}

TEST_F(ScanTree, NamesTheFoldersItCouldNotRead)
{
    Touch("open/a.rm");
    Touch("shut/b.rm");
    Lock("shut");
    if (!fakes::PermissionsLockThisUserOut()) GTEST_SKIP() << "this user reads every folder";

    std::vector<std::string> unreadable;
    const std::string r = Root();
    // One locked folder does not end the scan: its neighbour's file still arrives.
    EXPECT_EQ(intake::RealMediaFilesUnder(r, &unreadable), std::vector<std::string>{r + "/open/a.rm"});
    EXPECT_EQ(unreadable, std::vector<std::string>{r + "/shut"});
}

TEST_F(ScanTree, GivenPathsKeepTheirOrderAndAStopReadsNoFurtherFolder)
{
    const std::string inFolder = Touch("album/a.rm");
    const std::string loose = Touch("loose.mov");
    const intake::GivenFiles given = intake::FilesOfGivenPaths({loose, Root() + "/album", Root() + "/gone.rm"});
    // A path that is no folder passes unfiltered, even a .mov or a file that does not exist.
    // throughFolders runs parallel to files, with an empty text for a path given directly.
    EXPECT_EQ(given.files, (std::vector<std::string>{loose, inFolder, Root() + "/gone.rm"}));
    // Only the folder's own files came through it.
    EXPECT_EQ(given.throughFolders, (std::vector<std::string>{"", Root() + "/album", ""}));
    EXPECT_TRUE(given.anyFolder);
    EXPECT_FALSE(intake::FilesOfGivenPaths({loose}).anyFolder);

    const std::atomic<bool> stop{true};
    // With the stop set beforehand the album gives nothing, yet the loose file after it is still
    // listed.
    const intake::GivenFiles stopped = intake::FilesOfGivenPaths({Root() + "/album", loose}, &stop);
    EXPECT_EQ(stopped.files, std::vector<std::string>{loose});
    EXPECT_EQ(stopped.throughFolders, std::vector<std::string>{""});
}
