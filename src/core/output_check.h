#pragma once
// Whether a finished output is what its source and format promise: it opens, holds the tracks the
// format asks for, and lasts as long as what the encoder read of the source. The reading of the
// files lives in the intake; this is the judgement alone.

#include <string>
#include <vector>

#include "core/text_with_figures.h"

namespace core {

// What a media file holds, as far as the check cares.
struct MediaSummary {
    bool opened = false;  // recognised as a media file with at least one track
    bool hasPicture = false;
    bool hasSound = false;
    double seconds = 0;  // 0 when the length is unknown
    bool truncated = false;  // the file ends before what its own headers promise, by the reader's own word
    double soundSeconds = 0;  // the longest sound track's length; 0 when unknown
    // Its tracks claim more bytes than the file has: a cut file, or tracks that state only a
    // nominal bit rate (Ogg, RealMedia), so a hint rather than a proof.
    bool overrun = false;
};

// What the encoder says it read of the source, by the media time of what it decoded: the pictures
// and the sound (0: no such track, or the encoder did not say).
struct SourceRead {
    double pictureSeconds = 0;
    double soundSeconds = 0;
    bool Known() const { return pictureSeconds > 0 || soundSeconds > 0; }
};

enum class OutputProblem {
    Unreadable,
    NoPicture,
    NoSound,
    Shorter,  // shorter than the source states (the encoder did not say what it read), or cut off
    ShorterThanRead,  // holds less than the encoder read from the source
    Longer,  // a note: sources often state a little less than they hold
    SourceCutOff,  // a note: the source holds less than it states, and the output holds all of it
};

// True for the problems that make an output no conversion of its source; the others are notes.
bool FailsTheJob(OutputProblem problem);

// A length of the output against the length it should have had.
struct LengthPair {
    double held = 0;
    double of = 0;
};

struct OutputCheck {
    bool checked = false;
    std::vector<OutputProblem> problems;
    LengthPair shortOfRead{};  // ShorterThanRead: what the output holds of what was read
    LengthPair sourceEnds{};  // SourceCutOff: where the source ends, of the length it states
    bool Passed() const { return checked && problems.empty(); }
    // Checked and found not whole: a note alone does not fail.
    bool Failed() const;
};

// True when the format (the "Output" column's key, any case) carries a picture.
bool FormatHoldsPicture(const std::string& formatKey);

// The lengths may differ by 2 % or half a second, whichever is more. When the encoder said what it
// read, the output is held against that: a source that ends before the length it states converts
// what it holds, with a note, and an output that states no length (ADTS) is not compared. Otherwise
// the source's own length is the measure. An output cut off before the end its headers promise is
// short, whatever length they state (tracks that claim more bytes than the file has count as cut,
// except in the formats whose tracks state only a nominal bit rate); so is one whose sound falls
// short, however long its pictures last. A track the source lacks is not asked of the output;
// a source of unknown length is not compared.
OutputCheck JudgeOutput(const MediaSummary& source, const MediaSummary& output, const std::string& formatKey,
                        const SourceRead& read = {});

// One problem in plain words ("no sound"), with its figures marked "%1", "%2".
std::string ProblemText(OutputProblem problem);

// One problem of the check in plain words, its figures with it.
TextWithFigures ProblemWordsOf(const OutputCheck& check, OutputProblem problem);

// "passed", or the problems in plain words ("shorter than the source, no sound"); empty when the
// output was not checked.
std::string OutputCheckText(const OutputCheck& check);

// The first problem that fails the job, in words with its figures; empty text when none does.
TextWithFigures FailedCheckWords(const OutputCheck& check);

}  // namespace core
