/*
 * Compares what was read of the source with what was read of the output and lists the differences
 * that count as problems. JudgeOutput gathers them in a fixed order, picture, sound, then length,
 * and OutputCheckText later joins their words in that order. The summaries come from the caller;
 * no file is opened here.
 */
#include "core/output_check.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/text_rules.h"
#include "core/user_text.h"

namespace core {

namespace {

// The formats whose recipes keep the picture. ASF stands among the audio formats but carries video.
constexpr std::array<const char*, 8> PictureFormatKeys = {"avi", "vob", "mov", "mp4", "mpg", "rm", "wmv", "asf"};

constexpr const char* PassedText = USER_TEXT("passed");

// The two limits meet at 25 seconds: a 10 second source may differ by 0.5 s, a 100 second one by 2
// s.
constexpr double LengthShare = 0.02;
constexpr double LengthSeconds = 0.5;

struct ProblemWords {
    OutputProblem problem;
    const char* text;
};

// A new OutputProblem needs a row here, or ProblemText gives an empty text for it.
constexpr std::array<ProblemWords, 5> Words = {{
    {OutputProblem::Unreadable, USER_TEXT("the output cannot be read")},
    {OutputProblem::NoPicture, USER_TEXT("no picture")},
    {OutputProblem::NoSound, USER_TEXT("no sound")},
    {OutputProblem::Shorter, USER_TEXT("shorter than the source")},
    {OutputProblem::Longer, USER_TEXT("longer than the source")},
}};

double Allowed(double sourceSeconds) { return std::max(sourceSeconds * LengthShare, LengthSeconds); }

// A sound track that states no length of its own lasts as long as the file.
bool LostSound(const MediaSummary& source, const MediaSummary& output)
{
    // An output without any sound is reported as NoSound, so it does not count as shortened too.
    if (source.soundSeconds <= 0 || !output.hasSound) return false;
    const double sound = output.soundSeconds > 0 ? output.soundSeconds : output.seconds;
    return sound < source.soundSeconds - Allowed(source.soundSeconds);
}

}  // namespace

bool FormatHoldsPicture(const std::string& formatKey)
{
    const std::string key = LowerAZ(formatKey);
    return std::any_of(PictureFormatKeys.begin(), PictureFormatKeys.end(),
                       [&](const char* known) { return key == known; });
}

OutputCheck JudgeOutput(const MediaSummary& source, const MediaSummary& output, const std::string& formatKey)
{
    OutputCheck check;
    check.checked = true;
    // A file that did not open has no tracks or length to judge, so this problem stands alone.
    if (!output.opened) {
        check.problems.push_back(OutputProblem::Unreadable);
        return check;
    }
    if (source.hasPicture && FormatHoldsPicture(formatKey) && !output.hasPicture)
        check.problems.push_back(OutputProblem::NoPicture);
    if (source.hasSound && !output.hasSound) check.problems.push_back(OutputProblem::NoSound);
    // The else keeps Shorter from being listed twice, and Longer from standing beside it.
    if (output.truncated || LostSound(source, output)) {
        check.problems.push_back(OutputProblem::Shorter);
    } else if (source.seconds > 0) {
        const double allowed = Allowed(source.seconds);
        if (output.seconds < source.seconds - allowed) check.problems.push_back(OutputProblem::Shorter);
        if (output.seconds > source.seconds + allowed) check.problems.push_back(OutputProblem::Longer);
    }
    return check;
}

std::string OutputCheckText(const OutputCheck& check)
{
    // Empty and not "passed", so that an unchecked output does not look like one that passed.
    if (!check.checked) return {};
    if (check.problems.empty()) return PassedText;
    std::string text;
    for (const OutputProblem problem : check.problems) text += (text.empty() ? "" : ", ") + ProblemText(problem);
    return text;
}

std::string ProblemText(OutputProblem problem)
{
    for (const ProblemWords& words : Words)
        if (words.problem == problem) return words.text;
    return {};
}

}  // namespace core
