#include "platform/output_reservation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using platform::OutputReservation;

namespace {

class Folder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "reelvane-claim-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(root_); }
    std::string At(const std::string& name) const { return (root_ / name).string(); }
    std::string Content(const std::string& name) const
    {
        std::ifstream file(root_ / name);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    fs::path root_;
};

}  // namespace

TEST_F(Folder, AFreeNameIsCreatedAndHeldUntilReleased)
{
    auto first = OutputReservation::Reserve(At("a.mp3"), false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->How(), OutputReservation::Kind::Created);
    EXPECT_TRUE(fs::exists(At("a.mp3")));
    EXPECT_EQ(fs::file_size(At("a.mp3")), 0u);
    // Held: neither a second claim nor one that would take the existing file gets it.
    EXPECT_FALSE(OutputReservation::Reserve(At("a.mp3"), false));
    EXPECT_FALSE(OutputReservation::Reserve(At("a.mp3"), true));
    first.reset();
    EXPECT_TRUE(fs::exists(At("a.mp3"))) << "giving the claim up leaves the file";
    EXPECT_FALSE(OutputReservation::Reserve(At("a.mp3"), false)) << "an existing file is not free";
}

TEST_F(Folder, AnExistingFileIsTakenOnlyWhenAllowedAndKeepsItsContent)
{
    std::ofstream(root_ / "old.wav") << "the user's";
    EXPECT_FALSE(OutputReservation::Reserve(At("old.wav"), false));
    auto taken = OutputReservation::Reserve(At("old.wav"), true);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->How(), OutputReservation::Kind::Taken);
    EXPECT_EQ(Content("old.wav"), "the user's");
    EXPECT_FALSE(OutputReservation::Reserve(At("old.wav"), true)) << "one holder at a time";
}

TEST_F(Folder, FoldersLinksAndMissingFoldersAreNeverClaimed)
{
    fs::create_directory(root_ / "folder.mp3");
    std::ofstream(root_ / "target") << "x";
    fs::create_symlink(root_ / "target", root_ / "link.mp3");
    for (const char* name : {"folder.mp3", "link.mp3", "no such folder/a.mp3"})
        for (const bool takeExisting : {false, true})
            EXPECT_FALSE(OutputReservation::Reserve(At(name), takeExisting)) << name << " " << takeExisting;
    EXPECT_EQ(Content("target"), "x");
}
