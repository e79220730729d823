/*
 * Prepares the encoder calls that take a still of a job, turns the lines the encoder printed into
 * an outcome, and puts that outcome into words and a display size. PreviewCalls gives one call for
 * each input mode, in the job's order. ReadPreviewOutput judges the lines of one call, and
 * TryNextInputMode tells from that outcome whether another mode is worth a call. No process is
 * started here, and no state is kept between the steps beyond the values handed from one to the
 * next.
 */
#include "core/preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "core/encoder_output.h"
#include "core/output_naming.h"
#include "core/time_left.h"
#include "core/user_text.h"

namespace core {

namespace {

// The sscanf pattern in ReadPreviewOutput spells this word out again, so the two must change
// together.
constexpr std::string_view StillKey = "Still: ";
constexpr std::string_view ErrorKey = "error: ";
// The encoder's words for the two inputs a still cannot be taken of, whatever the mode.
constexpr const char* SourceWithoutPictureText = "the input has no picture";
constexpr const char* FormatWithoutPictureText = "the output has no picture";
// How far from square the pixels must be before the words name the shape the picture is shown at.
constexpr double NoticeableShapeChange = 0.01;

std::string SecondsText(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

std::string Figure(int value) { return std::to_string(value); }

}  // namespace

// A tenth of the way in: 600 seconds give 60. A text without a readable length gives 0, the very
// start.
double PreviewMoment(const std::string& durationText) { return DurationSecondsOf(durationText).value_or(0) / 10; }

PreviewAttempts PreviewCalls(const EncoderCommandBuilder& builder, const Job& job, const std::string& pictureFolder,
                             double seconds)
{
    PreviewAttempts attempts;
    if (!job.recipe) {
        attempts.refusal.kind = PreviewOutcome::Kind::NoFormat;
        return attempts;
    }
    Job still = job;
    still.outputFolder = pictureFolder;
    still.overwrite = true;
    // The picture stands for the file wherever the kept folders would put it: none is made for it.
    still.keptFolder = {};
    // A default NameLook answers Free, so any name the builder asks about is accepted without a
    // look at the disk. The call's outputPath is replaced by the picture's path below.
    const NameTest anyName = [](const std::string&) { return NameLook{}; };
    const std::string picture = pictureFolder + PathSeparator + PreviewPictureName;
    // A job that lists no modes still gets one direct call.
    const std::vector<InputMode> modes = job.inputModes.empty() ? std::vector{InputMode::Direct} : job.inputModes;
    try {
        for (const InputMode mode : modes) {
            EncoderCall call = builder.Build(mode, still, anyName);
            const std::string moment = SecondsText(seconds);
            // The same options go into the argument list and into the text, so that both describe
            // one call. Only the text puts quotes round the path.
            call.arguments.insert(call.arguments.end(), {"-ss", moment, "-still", picture});
            call.text += " -ss " + moment + " -still \"" + picture + "\"";
            call.outputPath = picture;
            attempts.calls.push_back(std::move(call));
        }
    } catch (const std::runtime_error& refused) {
        // A refusal in one mode also drops the calls built before it: the caller gets a call for
        // every mode or a reason, not a part of them.
        attempts.calls.clear();
        attempts.refusal.reason = refused.what();
    }
    return attempts;
}

PreviewOutcome ReadPreviewOutput(const std::vector<std::string>& lines, bool endedWell)
{
    PreviewOutcome outcome;
    std::optional<StillPicture> still;
    for (const std::string& line : lines) {
        if (const std::size_t at = line.find(ErrorKey); at != std::string::npos)
            outcome.reason = TrimBlanks(line.substr(at + ErrorKey.size()));
        const std::size_t at = line.find(StillKey);
        if (at == std::string::npos) continue;
        StillPicture p;
        // All eight numbers must be read. The frame and the aspect must also be above zero,
        // because PreviewWords and ShownPictureSize divide by them. A later good line replaces an
        // earlier one.
        if (std::sscanf(line.c_str() + at, "Still: %dx%d, picture %dx%d, aspect %d:%d, source %dx%d", &p.frameWidth,
                        &p.frameHeight, &p.pictureWidth, &p.pictureHeight, &p.aspectNum, &p.aspectDen, &p.sourceWidth,
                        &p.sourceHeight) == 8 &&
            p.frameWidth > 0 && p.frameHeight > 0 && p.aspectNum > 0 && p.aspectDen > 0)
            still = p;
    }
    // A still line alone is not enough: a bad ending or a reported error outweighs it.
    if (endedWell && still && outcome.reason.empty()) {
        outcome.kind = PreviewOutcome::Kind::Picture;
        outcome.picture = *still;
        return outcome;
    }
    if (outcome.reason == SourceWithoutPictureText) {
        outcome.kind = PreviewOutcome::Kind::SourceWithoutPicture;
        outcome.reason.clear();
    } else if (outcome.reason == FormatWithoutPictureText) {
        outcome.kind = PreviewOutcome::Kind::FormatWithoutPicture;
        outcome.reason.clear();
    } else if (outcome.reason.empty()) {
        outcome.reason = "the encoder ended without a picture";  // in the encoder's words, as the others
    }
    return outcome;
}

bool TryNextInputMode(const PreviewOutcome& outcome) { return outcome.kind == PreviewOutcome::Kind::Unreadable; }

std::vector<TextWithFigures> PreviewWords(const PreviewOutcome& outcome)
{
    using Kind = PreviewOutcome::Kind;
    switch (outcome.kind) {
    case Kind::SourceWithoutPicture: return {{USER_TEXT("This file has no picture, only sound."), {}}};
    case Kind::FormatWithoutPicture: return {{USER_TEXT("The chosen format keeps no picture, only sound."), {}}};
    case Kind::NoFormat: return {{USER_TEXT("Choose an output format first."), {}}};
    case Kind::EncoderNotStarted: return {{USER_TEXT("The encoder did not start."), {}}};
    case Kind::Unreadable: return {{USER_TEXT("The encoder cannot take a picture of this file: %1"), {outcome.reason}}};
    case Kind::Picture: break;
    }
    const StillPicture& p = outcome.picture;
    std::vector<TextWithFigures> words;
    const std::vector<std::string> frameAndSource = {Figure(p.frameWidth), Figure(p.frameHeight), Figure(p.sourceWidth),
                                                     Figure(p.sourceHeight)};
    // Bars are tested for first, so a letterboxed frame that happens to have the source's size is
    // not called the source's own size.
    if (p.pictureWidth != p.frameWidth || p.pictureHeight != p.frameHeight)
        words.push_back({USER_TEXT("%1 x %2, letterboxed from %3 x %4"), frameAndSource});
    else if (p.frameWidth == p.sourceWidth && p.frameHeight == p.sourceHeight)
        words.push_back({USER_TEXT("%1 x %2, the source's own size"), {Figure(p.frameWidth), Figure(p.frameHeight)}});
    else
        words.push_back({USER_TEXT("%1 x %2, scaled from %3 x %4"), frameAndSource});
    // Pixels that are not square: the shape the picture is shown at is not its size's. Scaling to
    // even sizes leaves pixels a hair from square (427:320 for 640 x 480), which no one sees.
    const double shapeOfPixels = static_cast<double>(p.aspectNum) * p.frameHeight / p.aspectDen / p.frameWidth;
    // A 720 x 576 frame shown at 16:9 gives 16 * 576 / 9 / 720 = 1.42 and is named; 427:320 at 640
    // x 480 gives 1.0008 and is not.
    if (std::abs(shapeOfPixels - 1) > NoticeableShapeChange)
        words.push_back({USER_TEXT("shown at %1:%2"), {Figure(p.aspectNum), Figure(p.aspectDen)}});
    return words;
}

std::pair<int, int> ShownPictureSize(const StillPicture& picture, int maxWidth, int maxHeight)
{
    const double height = picture.frameHeight;
    const double width = height * picture.aspectNum / picture.aspectDen;
    // The height is kept and the width follows from the aspect: 720 x 576 at 16:9 becomes 1024 x
    // 576. In a 512 x 512 box the scale is min(1, 0.5, 0.89) = 0.5, which gives 512 x 288. The 1.0
    // keeps small pictures from being enlarged.
    const double scale = std::min({1.0, maxWidth / width, maxHeight / height});
    // Rounding could give 0 for a very flat or narrow picture, so each side stays at least one
    // pixel.
    return {std::max(1, static_cast<int>(std::lround(width * scale))),
            std::max(1, static_cast<int>(std::lround(height * scale)))};
}

}  // namespace core
