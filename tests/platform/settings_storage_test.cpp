// The settings file on disk: its two folders, reading with a limit, replacing it whole, removing it
// or setting it aside.
#include "platform/settings_storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Gives each test a root folder of its own and points both environment variables that the user
// folder depends on into it. SetUp sets them anew each time, so a test may change or unset them
// without touching the next one.
class SettingsStorage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp fills in the X's in place, so the pattern must be a string it can write to.
        std::string pattern = (fs::temp_directory_path() / "reelvane-settings-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        // Never the user's real configuration folder.
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        // HOME gets a different folder from the configuration home, so a path shows which of the
        // two it was built from.
        setenv("HOME", (root_ / "home").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;

    // Makes the parent folders too, so a test can write to a nested path straight away. The stream
    // is closed when the statement ends.
    static void Write(const fs::path& path, const std::string& content)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    // A missing file reads as empty text, so a comparison with the expected content fails rather
    // than throwing.
    static std::string Read(const fs::path& path)
    {
        std::ostringstream content;
        content << std::ifstream(path, std::ios::binary).rdbuf();
        return content.str();
    }
    // Sorted, because a directory iterator gives entries in no set order. Comparing the whole list
    // also reveals files that should not be there.
    std::vector<std::string> Names(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SettingsStorage, UserFolderFollowsTheConfigurationHome)
{
    EXPECT_EQ(platform::UserSettingsFolder(), (root_ / "config" / "Reelvane").string());
    setenv("XDG_CONFIG_HOME", "relative/path", 1);  // not absolute: ignored, as the standard says
    // Without a usable configuration home the folder is ".config" under HOME. A relative value and
    // an unset variable must lead to the same place.
    EXPECT_EQ(platform::UserSettingsFolder(), (root_ / "home" / ".config" / "Reelvane").string());
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(platform::UserSettingsFolder(), (root_ / "home" / ".config" / "Reelvane").string());
}

TEST_F(SettingsStorage, PathsOfThePlaces)
{
    EXPECT_EQ(platform::SettingsFilePath(core::SettingsPlace::ProgramFolder, "/opt/x/", "vevazu.ini"),
              "/opt/x/vevazu.ini");
    EXPECT_EQ(platform::SettingsFilePath(core::SettingsPlace::UserFolder, "/opt/x/", "vevazu.ini"),
              (root_ / "config" / "Reelvane" / "vevazu.ini").string());
    // No place means no path: the result is empty, not the bare file name.
    EXPECT_EQ(platform::SettingsFilePath(core::SettingsPlace::None, "/opt/x/", "vevazu.ini"), "");
}

TEST_F(SettingsStorage, FactsOfTheFolders)
{
    const std::string program = (root_ / "program").string() + "/";
    fs::create_directories(program);
    // The folder is still empty here, so being writable must not depend on a settings file being
    // there. Asking must not create one either, as the next checks show.
    core::SettingsPlaceFacts facts = platform::SettingsFileFacts(program, "vevazu.ini");
    EXPECT_TRUE(facts.programFolderWritable);
    EXPECT_FALSE(facts.programFolderHasFile);
    EXPECT_FALSE(facts.userFolderHasFile);
    EXPECT_FALSE(facts.installedCopy);

    Write(program + "vevazu.ini", "x");
    Write(root_ / "config" / "Reelvane" / "vevazu.ini", "y");
    // Facts are taken afresh by each call. Both files may exist at once and both are reported;
    // choosing between them is not done here.
    facts = platform::SettingsFileFacts(program, "vevazu.ini");
    EXPECT_TRUE(facts.programFolderHasFile);
    EXPECT_TRUE(facts.userFolderHasFile);
    EXPECT_FALSE(facts.installedCopy);

    // The install step's marker beside the program makes it an installed copy.
    Write(program + core::InstallMarkerName, "");
    EXPECT_TRUE(platform::SettingsFileFacts(program, "vevazu.ini").installedCopy);

    // A program folder that no one can write: here, one whose path runs through a plain file.
    Write(root_ / "plain", "");
    facts = platform::SettingsFileFacts((root_ / "plain").string() + "/", "vevazu.ini");
    EXPECT_FALSE(facts.programFolderWritable);
    EXPECT_FALSE(facts.programFolderHasFile);
}

TEST_F(SettingsStorage, ReadOnlyProgramFolderIsNotWritableForAnOrdinaryUser)
{
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const fs::path program = root_ / "program";
    fs::create_directories(program);
    // Mode 0555 lets the folder be entered and listed, but nothing can be created in it.
    chmod(program.c_str(), 0555);
    EXPECT_FALSE(platform::SettingsFileFacts(program.string() + "/", "vevazu.ini").programFolderWritable);
    // Writable again before TearDown, which as an ordinary user could not delete entries from a
    // read-only folder.
    chmod(program.c_str(), 0755);
}

TEST_F(SettingsStorage, ReadsAFileWholeOrNotAtAll)
{
    using Outcome = platform::WholeFile::Outcome;
    Write(root_ / "ten", "0123456789");
    // A gibibyte that takes no room: were it read, the test would hold it all.
    const fs::path huge = root_ / "huge";
    Write(huge, "");
    fs::resize_file(huge, std::uintmax_t{1} << 30);
    // The limit is inclusive: ten bytes pass with a limit of 10 and are too large with 9. A file
    // that is too large gives no content at all, not its first part. /dev/zero never ends, so only
    // a bound on the reading itself can stop it. The error texts are the system's own, and stay
    // empty unless the outcome is Failed.
    const struct {
        std::string path;
        std::size_t limit;
        Outcome outcome;
        std::string content;
        std::string error;
    } cases[] = {
        {(root_ / "ten").string(), 10, Outcome::Read, "0123456789", ""},
        {(root_ / "ten").string(), 9, Outcome::TooLarge, "", ""},
        {huge.string(), 1024, Outcome::TooLarge, "", ""},
        {"/dev/zero", 1024, Outcome::TooLarge, "", ""},  // no size to look at first
        {"/dev/null", 1024, Outcome::Read, "", ""},
        {(root_ / "missing").string(), 1024, Outcome::Failed, "", "No such file or directory"},
        {root_.string(), 1024, Outcome::Failed, "", "Is a directory"},
    };
    for (const auto& c : cases) {
        const platform::WholeFile file = platform::ReadWholeFile(c.path, c.limit);
        EXPECT_EQ(file.outcome, c.outcome) << c.path;
        EXPECT_EQ(file.content, c.content) << c.path;
        EXPECT_EQ(file.error, c.error) << c.path;
    }
}

// The plain suffix is tried first, then "-2", "-3" and so on until a name is free. With
// ".unreadable" taken from the start, the second file gets "-2" and the third "-3".
TEST_F(SettingsStorage, SettingAsideTakesAFreeNameAndReplacesNothing)
{
    const fs::path file = root_ / "vevazu.ini";
    Write(root_ / "vevazu.ini.unreadable", "set aside before");
    Write(file, "second");
    std::string error;
    EXPECT_EQ(platform::SetAside(file.string(), ".unreadable", error), file.string() + ".unreadable-2");
    Write(file, "third");
    EXPECT_EQ(platform::SetAside(file.string(), ".unreadable", error), file.string() + ".unreadable-3");
    EXPECT_EQ(Read(root_ / "vevazu.ini.unreadable"), "set aside before");
    EXPECT_EQ(Read(root_ / "vevazu.ini.unreadable-2"), "second");
    EXPECT_EQ(Read(root_ / "vevazu.ini.unreadable-3"), "third");
    // The file was moved and not copied, so its own name is free again.
    EXPECT_FALSE(fs::exists(file));

    // Nothing is left to set aside: the empty result marks the failure and the reason arrives in
    // error.
    EXPECT_EQ(platform::SetAside(file.string(), ".unreadable", error), "");
    EXPECT_EQ(error, "No such file or directory");
}

TEST_F(SettingsStorage, ReplacingMakesTheFoldersAndLeavesNoTemporaryFile)
{
    const fs::path file = root_ / "config" / "Reelvane" / "vevazu.ini";
    std::string error;
    // Neither "config" nor "Reelvane" exists yet, so the call has to make both.
    ASSERT_TRUE(platform::ReplaceFileContent(file.string(), "first", error)) << error;
    EXPECT_EQ(Read(file), "first");
    // The mask drops bits outside the plain permissions. The new folder is open to its owner alone
    // (0700), while the new file is readable by all (0644).
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(platform::ReplaceFileContent(file.string(), "second, longer than the first", error)) << error;
    EXPECT_EQ(Read(file), "second, longer than the first");
    // The settings file must be the only entry left after two replacements.
    EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"vevazu.ini"});
}

TEST_F(SettingsStorage, ReplacingKeepsTheFilesPermissions)
{
    const fs::path file = root_ / "vevazu.ini";
    Write(file, "old");
    // 0600 differs from the 0644 that a new file gets, so the check below fails if the replacement
    // takes the default mode instead of the old file's.
    chmod(file.c_str(), 0600);
    std::string error;
    ASSERT_TRUE(platform::ReplaceFileContent(file.string(), "new", error)) << error;
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SettingsStorage, AFailedReplaceSaysWhyAndLeavesTheOldFileWhole)
{
    // The name is taken by a folder holding a file: the rename over it must fail.
    const fs::path taken = root_ / "vevazu.ini";
    // Write makes the parent folders, so this turns "vevazu.ini" itself into a folder.
    Write(taken / "inside", "old");
    std::string error;
    EXPECT_FALSE(platform::ReplaceFileContent(taken.string(), "new", error));
    EXPECT_NE(error.find("cannot replace the file"), std::string::npos) << error;
    EXPECT_EQ(Read(taken / "inside"), "old");
    // The listing also shows that the failed attempt left no temporary file beside the target.
    EXPECT_EQ(Names(root_), std::vector<std::string>{"vevazu.ini"});

    // A folder that cannot be made.
    Write(root_ / "plain", "old");
    // "plain" is a file, so no folder can be made below it. The file must come through the attempt
    // with its content unchanged.
    EXPECT_FALSE(platform::ReplaceFileContent((root_ / "plain" / "sub" / "vevazu.ini").string(), "new", error));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    EXPECT_EQ(Read(root_ / "plain"), "old");
}

TEST_F(SettingsStorage, RemovesAFile)
{
    Write(root_ / "vevazu.ini", "x");
    EXPECT_TRUE(platform::RemoveFile((root_ / "vevazu.ini").string()));
    EXPECT_FALSE(fs::exists(root_ / "vevazu.ini"));
    // Removing a file that is already gone counts as a failure.
    EXPECT_FALSE(platform::RemoveFile((root_ / "vevazu.ini").string()));
}

}  // namespace
