// The look at a source on this system's file systems, as another user too.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/source_look.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Found = core::SourceFacts::Found;

// The look as an ordinary user, whom permissions bind (the superuser they do not): in a child that
// has become nobody when this test runs as root.
core::SourceFacts LookAsOrdinaryUser(const std::string& path)
{
    // Any user but root is already bound by permissions, so the look can be made in this process.
    if (geteuid() != 0) return platform::LookAtSource(path);
    int results[2];
    if (pipe(results) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(results[0]);
        const uid_t nobody = 65534;
        // The order matters: groups first and the user last, because a process that has given up
        // root may no longer change its groups. Setting the real, effective and saved ids together
        // leaves no way back.
        if (setgroups(0, nullptr) != 0 || setresgid(nobody, nobody, nobody) != 0 ||
            setresuid(nobody, nobody, nobody) != 0)
            _exit(1);
        const core::SourceFacts facts = platform::LookAtSource(path);
        const int found = static_cast<int>(facts.found), error = static_cast<int>(facts.error);
        const int answer[3] = {found, facts.opened ? 1 : 0, error};
        // _exit leaves at once, so the child runs none of the destructors or exit handlers it
        // copied from the test, such as the one that removes the temporary folder.
        _exit(write(results[1], answer, sizeof answer) == sizeof answer ? 0 : 1);
    }
    // The parent must drop its own write end before reading. Otherwise a child that ended without
    // an answer would leave the read waiting for ever.
    close(results[1]);
    int answer[3] = {-1, -1, -1};
    const bool read = ::read(results[0], answer, sizeof answer) == sizeof answer;
    close(results[0]);
    int status = 0;
    // Collects the child, so that no zombie remains and its status can be checked.
    waitpid(child, &status, 0);
    core::SourceFacts facts;
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        facts.found = Found::Unknown;
        facts.systemWords = "the child could not become an ordinary user";
        return facts;
    }
    // Only these three values cross the pipe; the byte count and the system's words keep their
    // defaults.
    facts.found = static_cast<Found>(answer[0]);
    facts.opened = answer[1] == 1;
    facts.error = static_cast<core::AccessError>(answer[2]);
    return facts;
}

TEST(SourceLook, WhatThePathNames)
{
    fakes::TempFolder folder("reelvane-source");
    const std::string file = folder.Write("clip.rm", "RMF data");
    const std::string empty = folder.Write("empty.rm", "");
    // Opening a pipe for reading normally blocks until a writer comes, and none does here. The
    // look must therefore recognise the kind without such an open.
    ASSERT_EQ(mkfifo(folder.Path("pipe.rm").c_str(), 0600), 0);
    // The first link may point to a name that does not exist yet. The second closes the circle, so
    // neither leads to a file.
    fs::create_symlink(folder.Path("loop2.rm"), folder.Path("loop1.rm"));
    fs::create_symlink(folder.Path("loop1.rm"), folder.Path("loop2.rm"));

    core::SourceFacts facts = platform::LookAtSource(file);
    EXPECT_EQ(facts.found, Found::File);
    EXPECT_TRUE(facts.opened);
    EXPECT_EQ(facts.bytes, 8u);

    facts = platform::LookAtSource(empty);
    EXPECT_EQ(facts.found, Found::File);
    EXPECT_TRUE(facts.opened);
    EXPECT_EQ(facts.bytes, 0u);

    EXPECT_EQ(platform::LookAtSource(folder.Path("gone.rm")).found, Found::Nothing);
    EXPECT_EQ(platform::LookAtSource(file + "/below.rm").found, Found::Nothing);  // a file is no folder
    EXPECT_EQ(platform::LookAtSource(folder.Path("")).found, Found::Folder);
    EXPECT_EQ(platform::LookAtSource(folder.Path("pipe.rm")).found, Found::OtherKind);  // and it returned
    facts = platform::LookAtSource(folder.Path("loop1.rm"));
    EXPECT_EQ(facts.found, Found::Unknown);
    EXPECT_EQ(facts.error, core::AccessError::LinkLoop);
}

TEST(SourceLook, AFileTheUserMayNotReadIsNotMissing)
{
    fakes::TempFolder folder("reelvane-source");
    // Others must be able to pass through the outer folder, so that a refusal comes from "locked"
    // or "closed.rm" themselves.
    chmod(folder.Path("").c_str(), 0755);
    const std::string locked = folder.Path("locked");
    fs::create_directory(locked);
    std::ofstream(locked + "/inside.rm") << "RMF data";
    chmod(locked.c_str(), 0700);
    const std::string closed = folder.Write("closed.rm", "RMF data");
    // Mode 0 forbids opening the file, but seeing that it exists needs only access to its folder.
    // Hence it is found as a file, yet not opened.
    chmod(closed.c_str(), 0);

    // The folder cannot be entered: the look itself is refused.
    core::SourceFacts facts = LookAsOrdinaryUser(locked + "/inside.rm");
    EXPECT_EQ(facts.found, Found::Unknown) << facts.systemWords;
    EXPECT_EQ(facts.error, core::AccessError::PermissionDenied);
    // The file is seen, but cannot be opened.
    facts = LookAsOrdinaryUser(closed);
    EXPECT_EQ(facts.found, Found::File) << facts.systemWords;
    EXPECT_FALSE(facts.opened);
    EXPECT_EQ(facts.error, core::AccessError::PermissionDenied);
}

}  // namespace
