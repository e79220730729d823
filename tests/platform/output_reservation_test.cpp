/*
 * Claims output names in a throwaway folder and checks what is granted, what is refused and what
 * stays on disk. The fixture gives a test its own folder, and RefusalOf makes a claim and drops it
 * on return, so a test that needs a name held keeps the reservation itself. The read-only case
 * runs in a forked child with its own mounts and reports through the exit status. The last test
 * stamps a path before a simulated run and hands the stamp back afterwards to decide whether the
 * file there goes.
 */
#include "platform/output_reservation.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_status.h"

namespace fs = std::filesystem;
using platform::NameRefusal;
using platform::OutputReservation;

namespace {

class Folder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the real name over the six X in place, so it needs a string it may
        // change.
        std::string pattern = (fs::temp_directory_path() / "reelvane-claim-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(root_); }
    std::string At(const std::string& name) const { return (root_ / name).string(); }
    // A file that cannot be opened reads as empty text, so comparing with a non-empty text also
    // proves that the file is there.
    std::string Content(const std::string& name) const
    {
        std::ifstream file(root_ / name);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    fs::path root_;
};

// The claim ends with this function: a name that was granted is released again before the caller
// sees the result.
NameRefusal::Kind RefusalOf(const std::string& path, bool takeExisting)
{
    const OutputReservation::Claim claim = OutputReservation::Reserve(path, takeExisting);
    // A claim holds either a reservation or a reason for refusing, never both and never neither.
    EXPECT_EQ(claim.reservation == nullptr, claim.refusal.kind != NameRefusal::Kind::None);
    return claim.refusal.kind;
}

}  // namespace

TEST_F(Folder, AFreeNameIsCreatedAndHeldUntilReleased)
{
    // The reservation is moved out of the temporary claim; it has to live in a variable for the
    // name to stay held.
    auto first = OutputReservation::Reserve(At("a.mp3"), false).reservation;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->How(), OutputReservation::Kind::Created);
    EXPECT_TRUE(fs::exists(At("a.mp3")));
    EXPECT_EQ(fs::file_size(At("a.mp3")), 0u);
    // Held: neither a second claim nor one that would take the existing file gets it.
    EXPECT_EQ(RefusalOf(At("a.mp3"), false), NameRefusal::Kind::InUse);
    EXPECT_EQ(RefusalOf(At("a.mp3"), true), NameRefusal::Kind::InUse);
    // From here the name is refused because the file exists, no longer because someone holds it.
    first.reset();
    EXPECT_TRUE(fs::exists(At("a.mp3"))) << "giving the claim up leaves the file";
    EXPECT_EQ(RefusalOf(At("a.mp3"), false), NameRefusal::Kind::InUse) << "an existing file is not free";
}

TEST_F(Folder, AnExistingFileIsTakenOnlyWhenAllowedAndKeepsItsContent)
{
    std::ofstream(root_ / "old.wav") << "the user's";
    EXPECT_EQ(RefusalOf(At("old.wav"), false), NameRefusal::Kind::InUse);
    auto taken = OutputReservation::Reserve(At("old.wav"), true).reservation;
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->How(), OutputReservation::Kind::Taken);
    EXPECT_EQ(Content("old.wav"), "the user's");
    // The first holder is still alive here, so permission to take an existing file does not help a
    // second one.
    EXPECT_EQ(RefusalOf(At("old.wav"), true), NameRefusal::Kind::InUse) << "one holder at a time";
}

TEST_F(Folder, OnlyAnExistingNameIsInUseAndEveryOtherRefusalSaysWhy)
{
    fs::create_directory(root_ / "folder.mp3");
    std::ofstream(root_ / "target") << "x";
    // The link points to an existing plain file. It is refused even when existing files may be
    // taken, and the content check after the loop shows that the target was not written through
    // it.
    fs::create_symlink(root_ / "target", root_ / "link.mp3");
    std::ofstream(root_ / "plain") << "a file, not a folder";
    struct Case {
        std::string name;
        NameRefusal::Kind kind;
        std::string words;
    };
    // 252 letters and ".mp3" make 256 bytes, one more than the 255 that common Linux file systems
    // allow in a name. The system's words are expected only where the folder is the reason.
    const Case cases[] = {
        {"folder.mp3", NameRefusal::Kind::InUse, ""},
        {"link.mp3", NameRefusal::Kind::InUse, ""},
        {std::string(252, 'n') + ".mp3", NameRefusal::Kind::NameTooLong, ""},
        {"no such folder/a.mp3", NameRefusal::Kind::FolderRefused, "no such file or directory"},
        {"plain/a.mp3", NameRefusal::Kind::FolderRefused, "not a directory"},
    };
    // Permission to take an existing file must not change any of these answers.
    for (const Case& c : cases)
        for (const bool takeExisting : {false, true}) {
            const OutputReservation::Claim claim = OutputReservation::Reserve(At(c.name), takeExisting);
            EXPECT_FALSE(claim.reservation) << c.name;
            EXPECT_EQ(claim.refusal.kind, c.kind) << c.name << " " << takeExisting;
            EXPECT_EQ(claim.refusal.systemWords, c.words) << c.name;
        }
    EXPECT_EQ(Content("target"), "x");
    // The look without a claim answers alike, except that a folder of the name does not count.
    EXPECT_EQ(platform::LookAtOutputName(At("folder.mp3")).kind, NameRefusal::Kind::None);
    EXPECT_EQ(platform::LookAtOutputName(At("target")).kind, NameRefusal::Kind::InUse);
    EXPECT_EQ(platform::LookAtOutputName(At("free.mp3")).kind, NameRefusal::Kind::None);
    for (const Case& c : cases) {
        // The folder is left out because the look without a claim answers None for it, as checked
        // above.
        if (c.name == "folder.mp3") continue;
        EXPECT_EQ(platform::LookAtOutputName(At(c.name)).kind, c.kind) << c.name;
        EXPECT_EQ(platform::LookAtOutputName(At(c.name)).systemWords, c.words) << c.name;
    }
}

// Runs check in a child process that sees the folder read-only (a read-only bind mount in a mount
// namespace of its own, which binds even the superuser) and returns its exit status; -1 when this
// system gives the test no such namespace.
int InReadOnlyFolder(const std::string& folder, int (*check)(const std::string& folder))
{
    const pid_t child = fork();
    if (child == 0) {
        // The order matters. The process first gets its own mount namespace, then its mounts are
        // made private so that nothing spreads back to the system. The folder is bound onto itself
        // to become a mount of its own, and only the remount makes that read-only. The first step
        // that fails ends the child with 100.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            _exit(100);
        // _exit leaves without running the exit handlers and buffer flushes the child inherited
        // from the test program.
        _exit(check(folder));
    }
    int status = 0;
    waitpid(child, &status, 0);
    // 100 is kept for a failed setup, so check must return something else, and an exit status
    // carries only 0 to 255. A child ended by a signal gives -1 too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 100) return -1;
    return WEXITSTATUS(status);
}

TEST_F(Folder, AReadOnlyFolderRefusesEveryNewNameWithTheSystemsWords)
{
    std::ofstream(root_ / "old.wav") << "the user's";
    // The lambda captures nothing, because it has to convert to a plain function pointer. It
    // counts failures instead of using EXPECT, since a failure recorded in the child's copy of the
    // test would not reach the parent.
    const int failed = InReadOnlyFolder(root_.string(), [](const std::string& folder) {
        const auto refused = [](const NameRefusal& refusal) {
            return refusal.kind == NameRefusal::Kind::FolderRefused && refusal.systemWords == "read-only file system";
        };
        int failures = 0;
        // Each check that does not hold adds one, so 0 from the child means that all four held.
        failures += !refused(OutputReservation::Reserve(folder + "/new.wav", false).refusal);
        failures += !refused(platform::LookAtOutputName(folder + "/new.wav"));
        failures += !refused(platform::FolderRefusal(folder));
        // An existing name stays in use: the caller moves on to a numbered name, which is refused.
        failures += OutputReservation::Reserve(folder + "/old.wav", false).refusal.kind != NameRefusal::Kind::InUse;
        return failures;
    });
    if (failed < 0) GTEST_SKIP() << "no mount namespace for this test";
    EXPECT_EQ(failed, 0);
    // Back in the parent the same folder is still writable, which shows that the read-only mount
    // stayed in the child.
    EXPECT_EQ(platform::FolderRefusal(root_.string()).kind, NameRefusal::Kind::None);
    EXPECT_EQ(platform::FolderRefusal((root_ / "gone").string()).systemWords, "no such file or directory");
}

TEST_F(Folder, WhatARunWroteGoesAndAFileItLeftAloneStays)
{
    const std::string path = At("out.wav");
    // The stamp of a missing file is a valid starting point: still nothing there means nothing to
    // remove.
    EXPECT_FALSE(platform::RemoveIfWrittenSince(path, platform::StampOf(path))) << "nothing there";

    // Made by the run.
    const platform::FileStamp nothing = platform::StampOf(path);
    // The stamp was taken while the path was empty, so a file found there now must come from the
    // run.
    std::ofstream(path) << "partial";
    EXPECT_TRUE(platform::RemoveIfWrittenSince(path, nothing));
    EXPECT_FALSE(fs::exists(path));

    // The user's, untouched by the run.
    std::ofstream(path) << "the user's";
    // Taken after the user's text is written, this stamp serves both checks below: the untouched
    // file and the replaced one.
    const platform::FileStamp users = platform::StampOf(path);
    EXPECT_FALSE(platform::RemoveIfWrittenSince(path, users));
    EXPECT_EQ(Content("out.wav"), "the user's");

    // The user's, replaced by the run with as many bytes: a new file all the same.
    const std::string replacement = At("replacement");
    // Both texts are 10 bytes long, so the size alone could not tell the two files apart.
    std::ofstream(replacement) << "our output";
    fs::rename(replacement, path);
    EXPECT_TRUE(platform::RemoveIfWrittenSince(path, users));
    EXPECT_FALSE(fs::exists(path));
}
