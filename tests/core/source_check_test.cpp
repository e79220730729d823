// What a source is when the program reaches it, and the words each state is told in.
#include <gtest/gtest.h>

#include "core/job_outcome.h"
#include "core/source_check.h"

namespace {

using core::AccessError;
using core::SourceFacts;
using core::SourceState;
using Found = core::SourceFacts::Found;

SourceFacts Facts(Found found, bool opened, std::uint64_t bytes, AccessError error = AccessError::None,
                  std::string words = {})
{
    return {found, opened, bytes, error, std::move(words)};
}

TEST(SourceCheck, EachLookIsJudgedAndToldInItsOwnWords)
{
    struct Case {
        const char* situation;
        SourceFacts facts;
        SourceState state;
        std::string words;
    } cases[] = {
        {"a file with something in it", Facts(Found::File, true, 1), SourceState::Readable, ""},
        {"nothing of that name", Facts(Found::Nothing, false, 0), SourceState::Gone, "the source file is gone"},
        {"a folder on the way that this user may not enter",
         Facts(Found::Unknown, false, 0, AccessError::PermissionDenied), SourceState::Unreadable,
         "the source cannot be read: permission denied"},
        {"a file this user may not read", Facts(Found::File, false, 4096, AccessError::PermissionDenied),
         SourceState::Unreadable, "the source cannot be read: permission denied"},
        {"a disk that fails", Facts(Found::File, false, 4096, AccessError::InputOutput), SourceState::Unreadable,
         "the source cannot be read: I/O error"},
        {"links in a circle", Facts(Found::Unknown, false, 0, AccessError::LinkLoop), SourceState::Unreadable,
         "the source cannot be read: too many levels of symbolic links"},
        {"a name the system does not take", Facts(Found::Unknown, false, 0, AccessError::NameTooLong),
         SourceState::Unreadable, "the source cannot be read: the name is too long"},
        {"any other refusal, in the system's words",
         Facts(Found::File, false, 10, AccessError::Other, "Stale file handle"), SourceState::Unreadable,
         "the source cannot be read: stale file handle"},
        {"a refusal without words", Facts(Found::Unknown, false, 0, AccessError::Other), SourceState::Unreadable,
         "the source cannot be read"},
        // Empty only once it could be opened: a file of 0 bytes that cannot be read says that.
        {"no bytes", Facts(Found::File, true, 0), SourceState::Empty, "the file is empty"},
        {"no bytes and no permission", Facts(Found::File, false, 0, AccessError::PermissionDenied),
         SourceState::Unreadable, "the source cannot be read: permission denied"},
        {"a folder", Facts(Found::Folder, false, 0), SourceState::Folder, "the source is a folder"},
        {"a named pipe", Facts(Found::OtherKind, false, 0), SourceState::NotAFile, "the source is not a regular file"},
    };
    for (const Case& c : cases) {
        const core::SourceLook look = core::JudgeSource(c.facts);
        EXPECT_EQ(look.state, c.state) << c.situation;
        EXPECT_EQ(core::SourceProblemText(look), c.words) << c.situation;
        // The job's reason says the same, whatever its status text.
        core::JobNotes notes;
        notes.ended = true;
        notes.sourceLook = look;
        notes.lastErrorLine = "error: cannot read input: Error while opening file";
        if (c.state != SourceState::Readable) {
            EXPECT_EQ(core::ReasonTextOf("Failed", notes), c.words) << c.situation;
        }
    }
}

TEST(SourceCheck, OnlyAGoneSourcePassesATickedJobOver)
{
    core::JobNotes gone;
    gone.ended = true;
    gone.sourceLook.state = SourceState::Gone;
    EXPECT_TRUE(core::PassedOver(gone));
    EXPECT_EQ(core::ReasonOf("", gone), core::FailureReason::SourceGone);

    core::JobNotes goneMidRun = gone;  // the run had started and failed on it
    goneMidRun.status = "Failed";
    EXPECT_FALSE(core::PassedOver(goneMidRun));
    EXPECT_EQ(core::ReasonTextOf("Failed", goneMidRun), "the source file is gone");

    core::JobNotes empty = gone;
    empty.sourceLook.state = SourceState::Empty;
    empty.status = "Failed";
    EXPECT_FALSE(core::PassedOver(empty));
    EXPECT_FALSE(core::PassedOver(core::JobNotes{}));  // a job never reached, or unticked

    // A cause the encoder named while it ran is closer than a look afterwards: a full disk stays
    // the reason when the source went meanwhile too.
    core::JobNotes diskFull = goneMidRun;
    diskFull.lastErrorLine = "error: cannot write the output: no space left on the device [ENOSPC]";
    EXPECT_EQ(core::ReasonOf("Failed", diskFull), core::FailureReason::OutputDiskFull);

    // "Done" has no reason, whatever was looked at before.
    core::JobNotes done = gone;
    done.status = "Done";
    EXPECT_EQ(core::ReasonTextOf("Done", done), "");
}

}  // namespace
