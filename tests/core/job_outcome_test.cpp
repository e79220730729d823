// The plain-words reason of a job's end, from what the engine noted.
#include <gtest/gtest.h>

#include <functional>

#include "core/job_outcome.h"

namespace {

using core::FailureReason;

// Gives the notes of a job that has ended, with whatever one case needs changed on top. The change
// runs after ended is set and before the function returns, so a lambda may capture the caller's
// locals by reference.
core::JobNotes Ended(const std::function<void(core::JobNotes&)>& change = {})
{
    core::JobNotes notes;
    notes.ended = true;
    // Plain Ended() passes an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (change) change(notes);
    return notes;
}

// Several notes are often set at once, and ReasonOf has to name a single cause by rank. Cases with
// two or more notes fix that order: a stop by the user beats a stall and a signal, and a stall, an
// unwritable folder, missing sound, a signal and an unusable output each beat a plain last error
// line. The error line on its own means a damaged input, and a failed job that ended with no other
// note means no output.
TEST(JobOutcome, TheMostDirectCauseWins)
{
    struct Case {
        const char* situation;
        // A status of "Done" outranks the notes: the first case holds an error line and still has
        // no reason.
        std::string status;
        core::JobNotes notes;
        FailureReason reason;
    } cases[] = {
        {"done, even after an error line of the first run", "Done", Ended([](auto& n) { n.lastErrorLine = "x"; }),
         FailureReason::None},
        {"a row never reached", "", core::JobNotes{}, FailureReason::None},
        {"encoder missing", "Failed",
         [] {
             // Built without Ended because the encoder never ran; the start failure alone must be
             // enough to name the cause.
             core::JobNotes n;
             n.startFailure = "No such file";
             return n;
         }(),
         FailureReason::EncoderNotStarted},
        {"stopped while stalling", "Failed", Ended([](auto& n) { n.stoppedByUser = n.stalled = true; }),
         FailureReason::StoppedByUser},
        {"stopped with a partial output", "Aborted", Ended([](auto& n) { n.stoppedByUser = true; }),
         FailureReason::StoppedByUser},
        {"stalled", "Failed", Ended([](auto& n) {
             n.stalled = true;
             n.lastErrorLine = "e";
         }),
         FailureReason::NoProgress},
        {"folder read-only beats the error it caused", "Failed", Ended([](auto& n) {
             // This line lacks the "cannot write the output" wording, so it names no system cause
             // and the folder note wins. With that wording and a code the line wins, as the
             // read-only case further down shows.
             n.outputFolderNotWritable = true;
             n.lastErrorLine = "Permission denied";
         }),
         FailureReason::OutputFolderNotWritable},
        {"unsupported", "Failed", Ended([](auto& n) { n.unsupportedInput = n.inputNotOpened = true; }),
         FailureReason::UnsupportedInput},
        {"pictures without sound for a format of sound alone", "Failed", Ended([](auto& n) {
             n.noSound = true;
             n.lastErrorLine = "error: the input has no sound";
         }),
         FailureReason::NoSound},
        {"input did not open", "Failed", Ended([](auto& n) { n.inputNotOpened = true; }), FailureReason::DamagedInput},
        {"an error line", "", Ended([](auto& n) { n.lastErrorLine = "error"; }), FailureReason::DamagedInput},
        {"quiet end without output", "Failed", Ended(), FailureReason::NoOutput},
        {"killed from outside, after an error line of the first run", "Failed", Ended([](auto& n) {
             n.outsideSignal = 9;
             n.lastErrorLine = "error: x";
         }),
         FailureReason::EndedFromOutside},
        {"stopped by the user, which also ended the encoder by signal", "Aborted", Ended([](auto& n) {
             // Stopping a job may itself end the encoder by a signal, so that signal must not be
             // put down to something outside.
             n.stoppedByUser = true;
             n.outsideSignal = 9;
         }),
         FailureReason::StoppedByUser},
        {"a status of its own", "Failed", Ended([](auto& n) { n.exitStatus = 3; }), FailureReason::EncoderFailed},
        {"an output the check found not whole", "Failed", Ended([](auto& n) {
             // Longer is only a note, as the next case shows; NoSound is the problem that makes
             // the output not whole.
             n.check.checked = true;
             n.check.problems = {core::OutputProblem::Longer, core::OutputProblem::NoSound};
         }),
         FailureReason::OutputNotWhole},
        {"a note of the check fails nothing", "Failed", Ended([](auto& n) {
             // Neither of these problems counts as a failure, so the result is the same as for a
             // bare Ended().
             n.check.checked = true;
             n.check.problems = {core::OutputProblem::Longer, core::OutputProblem::SourceCutOff};
         }),
         FailureReason::NoOutput},
        {"an output that cannot be written, after a first run's error", "Failed", Ended([](auto& n) {
             n.outputProblem = "the output name is too long";
             n.lastErrorLine = "e";
         }),
         FailureReason::OutputUnusable},
    };
    for (const Case& c : cases) EXPECT_EQ(core::ReasonOf(c.status, c.notes), c.reason) << c.situation;
}

TEST(JobOutcome, EveryReasonHasWordsAndNoneHasNone)
{
    EXPECT_EQ(core::ReasonText(FailureReason::None), "");
    EXPECT_EQ(core::ReasonText(FailureReason::NoProgress), "no progress for 16 s");
    EXPECT_EQ(core::ReasonText(FailureReason::StoppedByUser), "stopped by the user");
    // These reasons only need to have some words; the exact wording is left open here. Reasons
    // whose words carry figures are tested through ReasonTextOf, which also gets the notes.
    for (FailureReason reason :
         {FailureReason::EncoderNotStarted, FailureReason::OutputFolderNotWritable, FailureReason::UnsupportedInput,
          FailureReason::NoSound, FailureReason::DamagedInput, FailureReason::NoOutput})
        EXPECT_FALSE(core::ReasonText(reason).empty());
    // An output that cannot be written brings its own words, folder and all.
    const core::JobNotes unwritable =
        Ended([](auto& n) { n.outputProblem = "cannot write into /cd: read-only file system"; });
    EXPECT_EQ(core::ReasonTextOf("Failed", unwritable), "cannot write into /cd: read-only file system");
    EXPECT_EQ(core::ReasonTextOf("Failed", Ended([](auto& n) { n.stalled = true; })), "no progress for 16 s");
    // The same notes give no text once the status is "Done", so a view may ask for the text
    // without looking at the status first.
    EXPECT_EQ(core::ReasonTextOf("Done", unwritable), "");
}

// Two parts of the line decide. Its start tells the side, the output or the source, and a code in
// closed square brackets at its end tells the cause, so [EACCES] gives different words for writing
// and for reading. A failed write needs no code to be blamed on the output. A failed read does:
// without a complete code it counts as damaged input, which is why "[EIO" with no closing bracket
// ends up there.
TEST(JobOutcome, AFileTheSystemWouldNotReadOrWriteNamesTheCause)
{
    // The encoder's last error line as it prints it, and the words every view shows.
    struct Case {
        const char* line;
        const char* words;
    } cases[] = {
        {"error: cannot write the output: no space left on the device [ENOSPC]", "no space left on the output's disk"},
        {"error: cannot write the output: disk quota exceeded [EDQUOT]", "the disk quota for the output is used up"},
        {"error: cannot write the output: file too large [EFBIG]",
         "the output is too large for its disk or the file size limit"},
        {"error: cannot write the output: read-only file system [EROFS]", "the output's disk is read-only"},
        {"error: cannot write the output: permission denied [EACCES]",
         "the output cannot be written: permission denied"},
        {"error: cannot write the output: operation not permitted [EPERM]",
         "the output cannot be written: permission denied"},
        {"error: cannot write the output: input/output error [EIO]", "the output cannot be written: I/O error"},
        {"error: cannot write the output: no such file or folder [ENOENT]", "the output folder is gone"},
        // A cause the program has no words for, or none at all, is still no damaged input.
        {"error: cannot write the output: Broken pipe [errno 32]", "the output cannot be written"},
        {"error: cannot write the output: Invalid argument", "the output cannot be written"},
        {"error: cannot read input: input/output error [EIO]", "the source cannot be read: I/O error"},
        {"error: cannot read input: Error while opening file: permission denied [EACCES]",
         "the source cannot be read: permission denied"},
        {"error: cannot read input: Error while opening file: no such file or folder [ENOENT]",
         "the source file is gone"},
        {"error: cannot read input: stale file handle [ESTALE]", "the source file is gone"},
        {"error: cannot read input: no such device [ENODEV]", "the source file is gone"},
        {"error: cannot read input: the file system is no longer connected [ENOTCONN]", "the source file is gone"},
        {"error: cannot read input: the file became shorter while it was read [SHORTENED]",
         "the source file was cut short while it was converted"},
        {"error: cannot read input: Connection timed out [errno 110]", "the source cannot be read"},
        // What the source's data says stays a damaged input.
        {"error: cannot read input: Error while opening file", "the input is damaged or cannot be read"},
        {"error: damaged input (read)", "the input is damaged or cannot be read"},
        {"error: cannot read input: empty file", "the input is damaged or cannot be read"},
        {"error: cannot read input [EIO", "the input is damaged or cannot be read"},
    };
    for (const Case& c : cases) {
        const core::JobNotes notes = Ended([&](auto& n) { n.lastErrorLine = c.line; });
        EXPECT_EQ(core::ReasonTextOf("Failed", notes), c.words) << c.line;
    }
    // A folder that cannot be written afterwards says less than the system said at the time.
    const core::JobNotes readOnly = Ended([](auto& n) {
        n.outputFolderNotWritable = true;
        n.lastErrorLine = "error: cannot write the output: read-only file system [EROFS]";
    });
    EXPECT_EQ(core::ReasonOf("Failed", readOnly), FailureReason::OutputReadOnly);
}

TEST(JobOutcome, HowTheEncoderEndedAndWhatTheCheckFoundInWords)
{
    EXPECT_EQ(core::ReasonTextOf("Failed", Ended([](auto& n) { n.outsideSignal = 9; })),
              "the encoder was ended from outside (signal 9)");
    EXPECT_EQ(core::ReasonTextOf("Failed", Ended([](auto& n) { n.exitStatus = 3; })),
              "the encoder stopped with status 3");
    // The window translates the fixed words and fills the figures in after.
    const core::TextWithFigures words = core::ReasonWordsOf("Failed", Ended([](auto& n) { n.outsideSignal = 15; }));
    // %1 marks the place of the first entry of figures. ReasonTextOf fills it in itself, which is
    // why the same words came out above with "(signal 9)".
    EXPECT_EQ(words.text, "the encoder was ended from outside (signal %1)");
    EXPECT_EQ(words.figures, std::vector<std::string>{"15"});

    const core::JobNotes cut = Ended([](auto& n) {
        n.check.checked = true;
        n.check.problems = {core::OutputProblem::ShorterThanRead};
        // The shorter length comes first, then the length read, each shown with one decimal: 4.68
        // becomes 4.7 and 40.01 becomes 40.0.
        n.check.shortOfRead = {4.68, 40.01};
    });
    EXPECT_EQ(core::ReasonTextOf("Failed", cut),
              "the output is shorter than what was read from the source: 4.7 of 40.0 s");
    EXPECT_EQ(core::ReasonTextOf("Done", cut), "");
}

// Speed is the encoder's seconds divided by the seconds of the run, 30 / 12 = 2.5. With the run
// time still unset the result is 0 instead of a division by it.
TEST(JobOutcome, SpeedNeedsBothTimes)
{
    core::JobNotes notes;
    EXPECT_EQ(core::SpeedOf(notes), 0);
    notes.encoderSeconds = 30;
    EXPECT_EQ(core::SpeedOf(notes), 0);
    notes.runSeconds = 12;
    EXPECT_DOUBLE_EQ(core::SpeedOf(notes), 2.5);
}

}  // namespace
