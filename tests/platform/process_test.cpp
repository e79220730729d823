/*
 * Starts real system programs as children and checks what comes back through the pipe and how
 * their end is told. A test reads a child's output with Read, which gives 0 once the output is
 * over, and collects the child with Wait or WaitEnded. End tells how the child ended only after it
 * has been collected. Children that would sleep for 30 seconds are killed and waited for, so a
 * passing test leaves none running.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

// Reads until Read gives 0, so it returns only when the output is over. Appending by length keeps
// zero bytes in the text.
std::string ReadAll(platform::ChildProcess& child)
{
    std::string text;
    char buffer[255];
    while (std::size_t got = child.Read(buffer, sizeof buffer)) text.append(buffer, got);
    return text;
}

TEST(ChildProcess, OutputAndErrorsShareOnePipeAndArgumentsStayWhole)
{
    // Quotes, blanks, a leading dash and a line feed reach the child untouched, one argument each.
    auto child = platform::ChildProcess::Start(
        {"/bin/sh", "-c", "printf '%s|' \"$@\"; echo oops >&2", "sh", "a \"b\" c", "-y", "x\ny"}, "/tmp");
    ASSERT_NE(child, nullptr);
    // The "sh" after the script becomes $0, so the output starts with the argument after it. The
    // shell's printf repeats its format for each argument, which puts a "|" after each.
    EXPECT_EQ(ReadAll(*child), "a \"b\" c|-y|x\ny|oops\n");
    EXPECT_EQ(child->Wait(), 0);
}

TEST(ChildProcess, RunsInTheGivenFolder)
{
    auto child = platform::ChildProcess::Start({"/bin/pwd"}, "/usr");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(ReadAll(*child), "/usr\n");
}

TEST(ChildProcess, MissingProgramCannotStart)
{
    std::string error;
    EXPECT_EQ(platform::ChildProcess::Start({"/nonexistent/vtrans-missing"}, "", &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(ChildProcess, OutputEndsOnlyOnceEverythingWrittenHasBeenRead)
{
    auto child = platform::ChildProcess::Start({"/bin/sh", "-c", "printf last"}, "");
    ASSERT_NE(child, nullptr);
    // Waiting before reading works here because four bytes fit in the pipe. A child with more
    // output than the pipe holds would block in its write and never end.
    child->Wait();
    EXPECT_FALSE(child->OutputEnded());  // the child has gone, its last words have not been read
    char buffer[16];
    EXPECT_EQ(child->Read(buffer, sizeof buffer), 4u);
    EXPECT_TRUE(child->OutputEnded());

    auto running = platform::ChildProcess::Start({"/bin/sleep", "30"}, "");
    ASSERT_NE(running, nullptr);
    EXPECT_FALSE(running->OutputEnded());
    running->Kill();
    running->Wait();
}

TEST(ChildProcess, WaitingForTheEndReturnsAsTheChildEndsOrAtTheLimit)
{
    auto running = platform::ChildProcess::Start({"/bin/sleep", "30"}, "");
    ASSERT_NE(running, nullptr);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(running->WaitEnded(50));
    // The bound lies a little under the 50 ms asked for, to allow for coarse timers.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
    running->Kill();
    EXPECT_TRUE(running->WaitEnded(10000));
    // Wait folds a signal into a status as a shell does: SIGKILL is 9, which gives 137.
    EXPECT_EQ(running->Wait(), 128 + 9);

    auto quick = platform::ChildProcess::Start({"/bin/sh", "-c", "exit 3"}, "");
    ASSERT_NE(quick, nullptr);
    EXPECT_TRUE(quick->WaitEnded(10000));
    EXPECT_EQ(quick->Wait(), 3);
    EXPECT_TRUE(quick->WaitEnded(0));  // collected already
}

// Wait alone cannot tell "exit 137" from a child killed by signal 9, since both give 137. End
// keeps the way and the number apart.
TEST(ChildProcess, TellsAnExitStatusFromASignal)
{
    using Way = platform::ChildEnd::Way;
    struct Case {
        const char* script;
        Way way;
        int number;
    } cases[] = {
        {"exit 0", Way::Exited, 0},
        {"exit 3", Way::Exited, 3},
        // The status a shell gives a killed child is a status, not a signal.
        {"exit 137", Way::Exited, 137},
        {"kill -TERM $$", Way::Signalled, 15},
        {"kill -KILL $$", Way::Signalled, 9},
    };
    for (const Case& c : cases) {
        auto child = platform::ChildProcess::Start({"/bin/sh", "-c", c.script}, "");
        ASSERT_NE(child, nullptr);
        // This must hold even if the short script is already over: asking for the end does not
        // collect the child.
        EXPECT_EQ(child->End().way, Way::NotKnown) << c.script;  // not collected yet
        ReadAll(*child);
        EXPECT_TRUE(child->WaitEnded(10000)) << c.script;
        EXPECT_EQ(child->End().way, c.way) << c.script;
        EXPECT_EQ(child->End().number, c.number) << c.script;
    }
}

TEST(ChildProcess, KillEndsOnlyThisChildAndReleasesTheRead)
{
    auto first = platform::ChildProcess::Start({"/bin/sleep", "30"}, "");
    auto second = platform::ChildProcess::Start({"/bin/sleep", "30"}, "");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->Kill();
    char buffer[16];
    // The read ends only when no process holds the write end of the pipe. Had the second child
    // inherited a copy of it, this call would wait until that child's sleep was over.
    EXPECT_EQ(first->Read(buffer, sizeof buffer), 0u);
    EXPECT_EQ(first->Wait(), 128 + 9);
    EXPECT_FALSE(second->HasEnded());
    second->Kill();
    second->Wait();
}

}  // namespace
