#pragma once
// What became of one job, in words a user understands: the facts the engine notes while a job runs,
// and the reason a job failed drawn from them. The window's tooltips, the batch report and the
// console program all tell the reason from here.

#include <cstdint>
#include <deque>
#include <string>

#include "core/output_check.h"
#include "core/source_check.h"
#include "core/text_with_figures.h"

namespace core {

// What the engine noted about one job of the last batch. Flags describe the job's latest run;
// the captured lines and the times cover every run of the job (the retry too).
struct JobNotes {
    std::string lastErrorLine;  // the last line of the encoder's output that showed an error
    std::string startFailure;  // why the encoder could not be started, when it could not
    std::string outputProblem;  // why no output could be written under the job's name (no run)
    bool inputNotOpened = false;  // the encoder's first line said the input did not open
    bool unsupportedInput = false;  // the encoder could not decode the input
    bool noSound = false;  // the input has no sound for a format of sound alone
    bool stalled = false;  // ended by the watchdog after no progress
    bool stoppedByUser = false;
    bool outputFolderNotWritable = false;
    // How the encoder ended when nothing of ours ended it: a signal from outside (0: none), or the
    // status it exited with.
    int outsideSignal = 0;
    int exitStatus = 0;
    // What the source was when the batch reached the job, or after a run that failed: a source
    // that is not Readable is the job's reason, and a Gone one passes the job over.
    SourceLook sourceLook;

    std::string source;  // the job's source path, as its row gave it
    std::string outputPath;  // the output the latest run was to write
    std::uint64_t outputBytes = 0;  // its size when the job ended
    double encoderSeconds = 0;  // media time the latest run had reached, by its reports
    double runSeconds = 0;  // wall time of the latest run up to its latest report or its end
    double totalSeconds = 0;  // wall time of every finished run of the job
    std::deque<std::string> encoderLines;  // the encoder's output, the most recent lines

    bool ended = false;  // the job's last run has ended
    std::string status;  // the status word its last run left ("Done", "Failed", "Aborted"), or none
    OutputCheck check;  // the output read back, when the run was "Done" unless the check found it not whole
};

// Captured lines beyond this many drop the oldest, so a chatty encoder cannot fill the memory.
inline constexpr std::size_t MostEncoderLines = 2000;
void AddEncoderLine(JobNotes& notes, std::string line);

enum class FailureReason {
    None,  // the job did not fail
    OutputUnusable,  // no output can be written under its name: the words are in the notes
    EncoderNotStarted,
    StoppedByUser,
    NoProgress,
    OutputFolderNotWritable,
    UnsupportedInput,
    NoSound,
    DamagedInput,
    NoOutput,  // the encoder ended without an error and without an output
    // The system would not let the encoder write its output, and why.
    OutputDiskFull,
    OutputQuotaExceeded,
    OutputTooLarge,
    OutputReadOnly,
    OutputPermissionDenied,
    OutputIoError,
    OutputFolderGone,
    OutputNotWritten,
    // The system would not let the encoder read its source, and why; the look at a source before
    // its run says the same (a ticked job whose source is gone then is passed over, not failed).
    SourcePermissionDenied,
    SourceIoError,
    SourceGone,
    SourceShortened,
    SourceNotRead,
    EndedFromOutside,  // a signal we did not send ended the encoder
    EncoderFailed,  // the encoder ended by itself with a status other than 0
    OutputNotWhole,  // reading the output back found it not whole: the words are the check's
    // What else the look at a source finds, where no encoder could read it.
    SourceNameTooLong,
    SourceLinkLoop,
    SourceEmpty,
    SourceIsFolder,
    SourceNotAFile,
};

// The reason for a job's final status text. "Done" and a job never started have none; the most
// direct cause wins when several facts hold (an encoder stopped by the user may also have stalled).
FailureReason ReasonOf(const std::string& finalStatus, const JobNotes& notes);

// The reason in plain words, starting in lower case ("stopped by the user"), with its figures
// marked "%1"; empty for None and for the reasons whose words come with the job.
std::string ReasonText(FailureReason reason);

// The reason for the job's final status in plain words and its figures, whatever the reason; empty
// when none.
TextWithFigures ReasonWordsOf(const std::string& finalStatus, const JobNotes& notes);

// The same, the figures filled in ("the encoder stopped with status 3").
std::string ReasonTextOf(const std::string& finalStatus, const JobNotes& notes);

// A source's state in plain words ("the source cannot be read: permission denied") and its
// figures; empty when it is readable.
TextWithFigures SourceProblemWords(const SourceLook& look);
// The same, the figures filled in.
std::string SourceProblemText(const SourceLook& look);

// True when the batch passed the ticked job over because its source was gone: no run, no status.
bool PassedOver(const JobNotes& notes);

// True when the job's last run ended "Done".
bool EndedDone(const JobNotes& notes);

// What became of a job the batch is done with, as the batch's counts, its report and a retry of the
// failed jobs tell it.
enum class JobFate {
    LeftOut,  // never reached: not ticked when the batch reached it (no notes)
    Done,
    Failed,  // reached, and no converted output for a reason other than Stop
    Stopped,  // the user's Stop ended it
    Skipped,  // passed over: its source was gone when the batch reached it
};
JobFate FateOf(const JobNotes& notes);

// Speed against real time of the latest run (2.0: twice as fast as playing); 0 when unknown.
double SpeedOf(const JobNotes& notes);

}  // namespace core
