/*
 * Checks the platform layer against the real system: the program's own folder, the home folder,
 * files and folders on disk, a started shell script and the millisecond clock. Tests that need
 * files make their own temporary folder and pass its path with a trailing slash, because names are
 * appended to it directly. The script tests watch for a marker file, since the call under test
 * reports nothing about how the script went.
 */
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A fresh folder under the system's temp folder, removed at the end of the test.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp writes the chosen name over the X's, so it needs a string it may change.
        std::string pattern = (fs::temp_directory_path() / "reelvane-platform-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path_); }
    std::string Slashed() const { return path_.string() + "/"; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

// Looks for the path about every 20 ms until the limit has passed.
bool AppearsWithin(const fs::path& path, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (fs::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A last look, for a path that appeared during the final sleep.
    return fs::exists(path);
}

}  // namespace

TEST(AppFolder, IsTheRunningProgramsFolderWithTrailingSlash)
{
    const std::string folder = platform::AppFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // Both sides are resolved, so a symbolic link on the way to the program does not make one
    // folder look like two.
    EXPECT_EQ(fs::canonical(folder), fs::canonical("/proc/self/exe").parent_path());
}

TEST(DefaultOutputFolder, IsVideoFilesInTheHomeFolder)
{
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ASSERT_FALSE(home.empty());
    EXPECT_EQ(platform::DefaultOutputFolder(), home + "/Video Files");
}

TEST(FileExists, TrueForFilesOnly)
{
    TempFolder temp;
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // looked at.
    std::ofstream(temp / "vtrans") << "x";
    EXPECT_TRUE(platform::FileExists(temp.Slashed() + "vtrans"));
    EXPECT_FALSE(platform::FileExists(temp.Slashed() + "absent"));
    EXPECT_FALSE(platform::FileExists(temp.Slashed()));  // a folder is not a file
}

TEST(CreateFolder, MakesOneLevelAndFailsWithoutLeavingAnything)
{
    TempFolder temp;
    std::ofstream(temp / "file in the way") << "x";
    EXPECT_TRUE(platform::CreateFolder(temp.Slashed() + "new"));
    EXPECT_TRUE(platform::FolderExists(temp.Slashed() + "new"));
    // Only the last level may be made: with "missing" absent the call fails, and "missing" must
    // not be left behind.
    EXPECT_FALSE(platform::CreateFolder(temp.Slashed() + "missing/deeper"));
    EXPECT_FALSE(platform::FolderExists(temp.Slashed() + "missing"));
    EXPECT_FALSE(platform::CreateFolder(temp.Slashed() + "file in the way"));
    EXPECT_FALSE(platform::FolderExists(temp.Slashed() + "file in the way"));
    EXPECT_FALSE(platform::CreateFolder(""));
}

TEST(RequiredFiles, IsTheEncoderAlone) { EXPECT_EQ(platform::RequiredFiles(), (std::vector<std::string>{"vtrans"})); }

TEST(RunRegScript, StartsAnExistingScriptWithoutWaitingForIt)
{
    TempFolder temp;
    // The script finds its folder through $0, so the marker lands beside it whatever the working
    // folder is. The sleep of one second leaves time to see that the marker is not there yet.
    std::ofstream(temp / "reg.sh") << "sleep 1\ntouch \"$(dirname \"$0\")/ran\"\n";
    platform::RunRegScript(temp.Slashed());
    EXPECT_FALSE(fs::exists(temp / "ran"));  // returned before the script finished
    EXPECT_TRUE(AppearsWithin(temp / "ran", std::chrono::seconds(10)));
}

TEST(RunRegScript, MissingScriptIsIgnored)
{
    TempFolder temp;
    std::ofstream(temp / "reg.bat") << "touch ran\n";  // only the shell script counts here
    platform::RunRegScript(temp.Slashed());
    platform::RunRegScript(temp.Slashed() + "no-such-folder/");
    EXPECT_FALSE(AppearsWithin(temp / "ran", std::chrono::milliseconds(300)));
}

TEST(TickMilliseconds, AdvancesWithTime)
{
    const auto before = platform::TickMilliseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const auto after = platform::TickMilliseconds();
    // The two bounds also pin the unit: 30 ms counted in microseconds would be at least 30000 and
    // break the upper one, counted in seconds it would be 0 and break the lower one.
    EXPECT_GE(after - before, 30u);
    EXPECT_LT(after - before, 10000u);
}
