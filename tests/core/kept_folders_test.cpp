// Keeping the folder structure: which sub-folder a file that came through a folder goes to, that the
// path never leaves the output folder, and how the command builder makes the sub-folders and names
// the output inside them.
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/choice_menu.h"
#include "core/command_builder.h"
#include "core/job.h"
#include "core/kept_folders.h"

namespace {

TEST(KeptFolder, IsTheFoldersOwnNameAndThePathBelowIt)
{
    const struct {
        const char* label;
        std::string folder, source, path;
    } cases[] = {
        {"added on its own", "", "/music/Rock/a.ra", ""},
        {"directly in the folder", "/music/Rock", "/music/Rock/a.ra", "Rock"},
        {"two levels below", "/music/Rock", "/music/Rock/Band/Album 1/01.ra", "Rock/Band/Album 1"},
        {"folder given with a trailing slash", "/music/Rock/", "/music/Rock/Band/01.ra", "Rock/Band"},
        {"the root has no name of its own", "/", "/Band/01.ra", "Band"},
        {"a folder named as \".\" on a command line", "/music/Rock/.", "/music/Rock/./Band/01.ra", "Rock/Band"},
        {"dots inside", "/music/Rock", "/music/Rock/./Band/../Band/01.ra", "Rock/Band"},
        {"a drive's folder", "C:/music/Rock", "C:/music/Rock/Band/01.ra", "Rock/Band"},
        // The file system's bytes, whatever they are: each one is one folder name.
        {"hostile names stay as they are", "/in/-dash \"q\"", "/in/-dash \"q\"/two\nlines/\xff\xfe/it's.rm",
         "-dash \"q\"/two\nlines/\xff\xfe"},
    };
    for (const auto& c : cases) {
        const core::KeptFolder kept = core::KeptFolderOf(c.folder, c.source);
        EXPECT_EQ(kept, (core::KeptFolder{c.path, {}})) << c.label;
    }
}

TEST(KeptFolder, NeverLeavesTheOutputFolder)
{
    // Only a job list file edited by hand can hold these: each is refused with its reason.
    const struct {
        const char* label;
        std::string folder, source;
    } cases[] = {
        {"a sibling with a longer name", "/music/Rock", "/music/Rocky/01.ra"},
        {"the folder itself", "/music/Rock", "/music/Rock"},
        {"relative under absolute", "/music/Rock", "music/Rock/01.ra"},
        {"up and out", "/music/Rock", "/music/Rock/../../etc/01.ra"},
        {"up to the folder's parent", "/music/Rock", "/music/Rock/../01.ra"},
    };
    for (const auto& c : cases) {
        const core::KeptFolder kept = core::KeptFolderOf(c.folder, c.source);
        EXPECT_EQ(kept.path, "") << c.label;
        EXPECT_EQ(kept.problem, "it is not inside the folder it was added through, " + c.folder) << c.label;
    }
    // A folder that is the root after its "..": its files keep their paths below the root.
    EXPECT_EQ(core::KeptFolderOf("/music/..", "/music/../x/01.ra"), (core::KeptFolder{"x", {}}));
}

TEST(KeptFolder, OnlyJobsOfSettingsThatKeepFoldersGetOne)
{
    const core::JobEntry entry{1, "/music/Rock/Band/01.ra", "MP3", true, "0 x 0", "/music/Rock"};
    core::ChoiceSheet sheet;
    sheet.outputFolder = "/out";
    EXPECT_EQ(core::MakeJob(entry, sheet, "50").keptFolder, core::KeptFolder{});
    sheet.keepFolders = true;
    EXPECT_EQ(core::MakeJob(entry, sheet, "50").keptFolder.path, "Rock/Band");
}

// A file system of folders and files, where some folders refuse to be made.
struct FakeDisk {
    std::set<std::string> folders = {"/out"};
    std::set<std::string> files;
    std::map<std::string, std::string> refusals;  // folder -> the system's words
    std::vector<std::string> made;

    core::OutputFileSystem FileSystem()
    {
        core::OutputFileSystem fs;
        fs.folderExists = [this](const std::string& p) { return folders.count(p) > 0; };
        fs.createFolder = [](const std::string&) { return false; };
        fs.lookAtName = [this](const std::string& p) {
            return core::NameLook{files.count(p) ? core::NameLook::Answer::Taken : core::NameLook::Answer::Free, {}};
        };
        fs.makeFolder = [this](const std::string& p) {
            if (refusals.count(p)) return refusals[p];
            folders.insert(p);
            made.push_back(p);
            return std::string();
        };
        return fs;
    }
};

core::Job KeptJob(const std::string& source, const std::string& throughFolder, bool overwrite = false)
{
    core::Job job;
    job.source = source;
    job.outputExtension = "mp3";
    job.outputFolder = "/out";
    job.overwrite = overwrite;
    job.keptFolder = core::KeptFolderOf(throughFolder, source);
    return job;
}

std::string OutputOf(FakeDisk& disk, const core::Job& job)
{
    const core::RunState state;
    return core::CommandBuilder(state, disk.FileSystem()).Build(core::InputMode::Direct, job).outputPath;
}

TEST(KeptFolderBuild, MakesEachMissingLevelAndWritesInside)
{
    FakeDisk disk;
    disk.folders.insert("/out/Music");
    EXPECT_EQ(OutputOf(disk, KeptJob("/in/Music/Band/Album/01.ra", "/in/Music")), "/out/Music/Band/Album/01.mp3");
    EXPECT_EQ(disk.made, (std::vector<std::string>{"/out/Music/Band", "/out/Music/Band/Album"}));
}

TEST(KeptFolderBuild, NamesAreNumberedInsideEachSubFolder)
{
    FakeDisk disk;
    disk.folders.insert("/out/Music/A");
    disk.files = {"/out/Music/A/01.mp3", "/out/01.mp3"};
    // The same name in another album, or in the output folder itself, takes no number.
    EXPECT_EQ(OutputOf(disk, KeptJob("/in/Music/B/01.ra", "/in/Music")), "/out/Music/B/01.mp3");
    EXPECT_EQ(OutputOf(disk, KeptJob("/in/Music/A/01.ra", "/in/Music")), "/out/Music/A/01-1.mp3");
    EXPECT_EQ(OutputOf(disk, KeptJob("/in/Music/A/01.ra", "/in/Music", true)), "/out/Music/A/01.mp3");
}

TEST(KeptFolderBuild, AFolderThatCannotBeMadeOrAPathThatLeavesFailsThatJobWithItsReason)
{
    FakeDisk disk;
    disk.refusals["/out/Music/Locked"] = "permission denied";
    const struct {
        core::Job job;
        std::string reason;
    } cases[] = {
        {KeptJob("/in/Music/Locked/01.ra", "/in/Music"), "cannot make the folder /out/Music/Locked: permission denied"},
        {KeptJob("/in/Music/../x/01.ra", "/in/Music"), "it is not inside the folder it was added through, /in/Music"},
    };
    for (const auto& c : cases) {
        try {
            OutputOf(disk, c.job);
            ADD_FAILURE() << "no error for " << c.job.source;
        } catch (const core::OutputNameError& error) {
            EXPECT_EQ(error.what(), c.reason);
        }
    }
    EXPECT_EQ(disk.made, std::vector<std::string>{"/out/Music"});
}

}  // namespace
