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

// The formats whose tracks state their size by a nominal bit rate (measured: Ogg Vorbis, and
// RealMedia pictures held along a longer sound), so that their sizes prove no cut.
constexpr std::array<const char*, 3> NominalSizeFormatKeys = {"ogg", "rm", "ra"};

constexpr const char* PassedText = USER_TEXT("passed");

// The two limits meet at 25 seconds: a 10 second source may differ by 0.5 s, a 100 second one by 2
// s.
constexpr double LengthShare = 0.02;
constexpr double LengthSeconds = 0.5;

struct ProblemWords {
    OutputProblem problem;
    bool failsTheJob;
    const char* text;
};

// Laid out by hand, one problem a row.
// clang-format off
constexpr std::array<ProblemWords, 7> Words = {{
    {OutputProblem::Unreadable, true, USER_TEXT("the output cannot be read")},
    {OutputProblem::NoPicture, true, USER_TEXT("no picture")},
    {OutputProblem::NoSound, true, USER_TEXT("no sound")},
    {OutputProblem::Shorter, true, USER_TEXT("shorter than the source")},
    {OutputProblem::ShorterThanRead, true, USER_TEXT("the output is shorter than what was read from the source: %1 of %2 s")},
    {OutputProblem::Longer, false, USER_TEXT("longer than the source")},
    {OutputProblem::SourceCutOff, false, USER_TEXT("the source ends at %1 of the %2 it states")},
}};
// clang-format on

bool OneOf(const std::string& formatKey, const auto& keys)
{
    const std::string key = LowerAZ(formatKey);
    return std::any_of(keys.begin(), keys.end(), [&](const char* known) { return key == known; });
}

// The file ends before what it promises: the reader says so, or its tracks claim more than it has.
bool CutOff(const MediaSummary& output, const std::string& formatKey)
{
    return output.truncated || (output.overrun && !OneOf(formatKey, NominalSizeFormatKeys));
}

double Allowed(double seconds) { return std::max(seconds * LengthShare, LengthSeconds); }

bool FallsShort(double held, double of) { return of > 0 && held < of - Allowed(of); }

// A sound track that states no length of its own lasts as long as the file.
double SoundOf(const MediaSummary& output) { return output.soundSeconds > 0 ? output.soundSeconds : output.seconds; }

bool LostSound(const MediaSummary& source, const MediaSummary& output)
{
    if (source.soundSeconds <= 0 || !output.hasSound) return false;
    return FallsShort(SoundOf(output), source.soundSeconds);
}

// Against the source's own figures, when the encoder did not say what it read.
void JudgeLengthByTheSource(const MediaSummary& source, const MediaSummary& output, bool cutOff, OutputCheck& check)
{
    if (cutOff || LostSound(source, output)) {
        check.problems.push_back(OutputProblem::Shorter);
    } else if (source.seconds > 0) {
        const double allowed = Allowed(source.seconds);
        if (output.seconds < source.seconds - allowed) check.problems.push_back(OutputProblem::Shorter);
        if (output.seconds > source.seconds + allowed) check.problems.push_back(OutputProblem::Longer);
    }
}

// Against what the encoder read: the pictures and the sound the output is to hold.
void JudgeLengthByWhatWasRead(const MediaSummary& source, const MediaSummary& output, const SourceRead& read,
                              bool keepsPicture, bool cutOff, OutputCheck& check)
{
    const double readSeconds = std::max(read.soundSeconds, keepsPicture ? read.pictureSeconds : 0.0);
    if (cutOff) {
        check.problems.push_back(OutputProblem::Shorter);
    } else if (output.seconds <= 0) {
        // A length the reader cannot tell (ADTS sound) is not compared.
    } else if (output.hasSound && FallsShort(SoundOf(output), read.soundSeconds)) {
        // The sound first: lost sound under whole pictures is what old files suffer most.
        check.problems.push_back(OutputProblem::ShorterThanRead);
        check.shortOfRead = {SoundOf(output), read.soundSeconds};
    } else if (FallsShort(output.seconds, readSeconds)) {
        check.problems.push_back(OutputProblem::ShorterThanRead);
        check.shortOfRead = {output.seconds, readSeconds};
    }
    if (source.seconds <= 0) return;
    const double allowed = Allowed(source.seconds);
    if (output.seconds > source.seconds + allowed) check.problems.push_back(OutputProblem::Longer);
    // Where the source ends is where its longest track ends, whatever the format keeps of it.
    const double sourceEnd = std::max(read.soundSeconds, read.pictureSeconds);
    if (FallsShort(sourceEnd, source.seconds)) {
        check.problems.push_back(OutputProblem::SourceCutOff);
        check.sourceEnds = {sourceEnd, source.seconds};
    }
}

const ProblemWords* WordsOf(OutputProblem problem)
{
    for (const ProblemWords& words : Words)
        if (words.problem == problem) return &words;
    return nullptr;
}

}  // namespace

bool FailsTheJob(OutputProblem problem)
{
    const ProblemWords* words = WordsOf(problem);
    return words && words->failsTheJob;
}

bool OutputCheck::Failed() const { return checked && std::any_of(problems.begin(), problems.end(), FailsTheJob); }

bool FormatHoldsPicture(const std::string& formatKey) { return OneOf(formatKey, PictureFormatKeys); }

OutputCheck JudgeOutput(const MediaSummary& source, const MediaSummary& output, const std::string& formatKey,
                        const SourceRead& read)
{
    OutputCheck check;
    check.checked = true;
    if (!output.opened) {
        check.problems.push_back(OutputProblem::Unreadable);
        return check;
    }
    const bool keepsPicture = FormatHoldsPicture(formatKey);
    if (source.hasPicture && keepsPicture && !output.hasPicture) check.problems.push_back(OutputProblem::NoPicture);
    if (source.hasSound && !output.hasSound) check.problems.push_back(OutputProblem::NoSound);
    const bool cutOff = CutOff(output, formatKey);
    if (read.Known())
        JudgeLengthByWhatWasRead(source, output, read, keepsPicture, cutOff, check);
    else
        JudgeLengthByTheSource(source, output, cutOff, check);
    return check;
}

std::string ProblemText(OutputProblem problem)
{
    const ProblemWords* words = WordsOf(problem);
    return words ? words->text : std::string();
}

TextWithFigures ProblemWordsOf(const OutputCheck& check, OutputProblem problem)
{
    TextWithFigures words{ProblemText(problem), {}};
    if (problem == OutputProblem::ShorterThanRead)
        words.figures = {TenthsOfSeconds(check.shortOfRead.held), TenthsOfSeconds(check.shortOfRead.of)};
    if (problem == OutputProblem::SourceCutOff) {
        // Whole seconds say little of a source shorter than a minute.
        const auto shown = [&](double seconds) {
            return check.sourceEnds.of < 60 ? TenthsOfSeconds(seconds) + " s" : MinutesAndSeconds(seconds);
        };
        words.figures = {shown(check.sourceEnds.held), shown(check.sourceEnds.of)};
    }
    return words;
}

std::string OutputCheckText(const OutputCheck& check)
{
    if (!check.checked) return {};
    if (check.problems.empty()) return PassedText;
    std::string text;
    for (const OutputProblem problem : check.problems)
        text += (text.empty() ? "" : ", ") + ProblemWordsOf(check, problem).Filled();
    return text;
}

TextWithFigures FailedCheckWords(const OutputCheck& check)
{
    if (!check.checked) return {};
    for (const OutputProblem problem : check.problems)
        if (FailsTheJob(problem)) return ProblemWordsOf(check, problem);
    return {};
}

}  // namespace core
