#pragma once
// Reading the encoder's console output: its lines, and what one line of it says. Each reader looks
// only at the text it is given, which may be a piece of a line that a read cut apart, so a reader
// that finds its field incomplete or not a number reports nothing rather than a wrong figure.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/output_check.h"

namespace core {

// The text of the bytes of one read: everything before the first zero byte.
std::string ChunkText(const char* bytes, std::size_t count);

// Splits at CR LF pairs only; a lone CR or LF stays inside its line, so one line can hold several
// progress reports. No empty line follows a final CR LF, and empty text has no lines.
std::vector<std::string> SplitAtCrLf(const std::string& text);

// Joins the texts of successive reads into whole lines, cut as SplitAtCrLf cuts them, so a line
// that a read cut in two arrives whole.
class LineJoiner {
public:
    // The lines this text completes, in order.
    std::vector<std::string> Add(const std::string& text);
    // What came after the last CR LF: the last line when the output ends without one.
    const std::string& Unfinished() const { return unfinished_; }
    std::string TakeUnfinished() { return std::exchange(unfinished_, {}); }

private:
    std::string unfinished_;
};

// The frame count after "frame=", up to its first blank; empty when a blank follows at once or
// no blank follows at all. Nothing when the line has no "frame=".
std::optional<std::string> FramesTextOf(const std::string& line);

// The output size between "size=" and "kB", looked for only within the 13 characters that begin
// with "size=", so a longer figure gives empty text. Nothing when the line has no "size=".
std::optional<std::string> OutputSizeTextOf(const std::string& line);

struct DurationReading {
    int seconds = 0;  // 0 for "N/A"
    std::string hoursText;  // as the line gives them, for showing the duration in the job list
    std::string minutesText;
    std::string afterMinutes;  // everything behind the second ":", fractions cut off
};

// The input's duration from a "Duration: " line in whole seconds; "N/A" reads as 0 seconds. Hours
// of more than two digits count as 0. Nothing when the line has no "Duration: " or its fields are
// not whole numbers.
std::optional<DurationReading> DurationOf(const std::string& line);

// The elapsed output time in seconds of a progress report: the field five characters after the
// first "time", up to its first blank. Nothing when there is no "time", no blank behind the field
// (the report was cut), or the field is not a plain non-negative number.
std::optional<double> ReportedTimeOf(const std::string& line);

// The seconds of sound the encoder decoded from its input, from its line "Sound decoded: 6.020 s"
// at the end of a conversion. Nothing for any other line.
std::optional<double> DecodedSoundOf(const std::string& line);

// What the encoder read of its input, from its line "Source read: picture 40.000 s, sound 39.980 s"
// at the end of a conversion (either part may be missing: the input had no such track converted).
// Nothing for any other line, or one whose figures are not plain numbers.
std::optional<SourceRead> SourceReadOf(const std::string& line);

// Rounds to the nearest whole number, a half to the even neighbour.
double RoundHalfToEven(double value);

// The percentage of durationSeconds that seconds make, rounded half to even. Not limited to 100.
double ProgressPercent(double seconds, int durationSeconds);

// True when the line is an acceptable first line of a run: the input could be opened.
bool IsInputOpenedLine(const std::string& line);

// True when the line holds one of the encoder's error texts. A line that names both the input and
// the output ("Input #0," and "Output #0,") is never taken for an error.
bool HasErrorText(const std::string& line);

// True when the encoder could not decode the input at all in this input mode.
bool HasUnsupportedCodec(const std::string& line);

// The signal from outside that interrupted the encoder, from its error line "error: the conversion
// was interrupted by signal 15". Nothing for any other line.
std::optional<int> InterruptingSignalOf(const std::string& line);

// True when the encoder found pictures but no sound for a format that holds sound alone.
bool HasNoSound(const std::string& line);

// Which file the encoder could not read or write, and what the system said.
enum class FileSide { Source, Output };
enum class FileCause {
    NoSpace,
    QuotaExceeded,
    TooLarge,
    ReadOnly,
    PermissionDenied,
    IoError,
    Gone,
    Shortened,  // another program cut the file short while the encoder read it
    Other,
};
struct FileFault {
    FileSide side = FileSide::Source;
    FileCause cause = FileCause::Other;
    bool operator==(const FileFault&) const = default;
};

// The file fault an error line reports: "cannot write the output" (whatever follows) or "cannot
// read input" with the system's name of the cause in brackets at its end ("[EIO]"). Nothing for
// any other line, and for a source line without a named cause, which tells of the source's data.
std::optional<FileFault> FileFaultOf(const std::string& line);

// Blanks removed at both ends.
std::string TrimBlanks(const std::string& text);

}  // namespace core
