#pragma once
// Whether a finished output is what its source and format promise: it opens, holds the tracks the
// format asks for, and lasts as long as the source. The reading of the files lives in the intake;
// this is the judgement alone.

#include <string>
#include <vector>

namespace core {

// What a media file holds, as far as the check cares.
struct MediaSummary {
    bool opened = false;  // recognised as a media file with at least one track
    bool hasPicture = false;
    bool hasSound = false;
    double seconds = 0;  // 0 when the length is unknown
    bool truncated = false;  // the file ends before what its own headers promise
    double soundSeconds = 0;  // the longest sound track's length; 0 when unknown
};

enum class OutputProblem { Unreadable, NoPicture, NoSound, Shorter, Longer };

struct OutputCheck {
    bool checked = false;
    std::vector<OutputProblem> problems;
    bool Passed() const { return checked && problems.empty(); }
};

// True when the format (the "Output" column's key, any case) carries a picture.
bool FormatHoldsPicture(const std::string& formatKey);

// The lengths may differ by 2 % of the source or half a second, whichever is more. An output cut
// off before the end its headers promise is shorter than the source, whatever length they state. So
// is one whose sound falls that far short of the source's, however long its pictures last. A track the
// source lacks is not asked of the output; a source of unknown length is not compared.
OutputCheck JudgeOutput(const MediaSummary& source, const MediaSummary& output, const std::string& formatKey);

// One problem in plain words ("no sound").
std::string ProblemText(OutputProblem problem);

// "passed", or the problems in plain words ("shorter than the source, no sound"); empty when the
// output was not checked.
std::string OutputCheckText(const OutputCheck& check);

}  // namespace core
