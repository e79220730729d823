#pragma once
// A preview of a job: one picture of its source, framed as its conversion will frame it. The
// encoder's still calls are the conversion's own calls with the still options after them, so the
// framing (size, letterbox, aspect, the encoder's own frame sizes) has one place; and what the
// encoder's lines say of the picture, in words.

#include <string>
#include <utility>
#include <vector>

#include "core/encoder_command.h"
#include "core/job.h"
#include "core/text_with_figures.h"

namespace core {

// Where the still is taken: a tenth of the source's length as the job list shows it ("00:01:40"),
// the start when the length is not known.
double PreviewMoment(const std::string& durationText);

// The name of the picture inside the folder the preview is given.
inline constexpr const char* PreviewPictureName = "preview.png";

// The written picture, from the encoder's "Still: " line.
struct StillPicture {
    int frameWidth = 0, frameHeight = 0;  // the whole picture, bars included
    int pictureWidth = 0, pictureHeight = 0;  // the source's picture inside the bars
    int aspectNum = 1, aspectDen = 1;  // the display aspect ratio of the whole picture
    int sourceWidth = 0, sourceHeight = 0;

    bool operator==(const StillPicture&) const = default;
};

struct PreviewOutcome {
    enum class Kind {
        Picture,
        SourceWithoutPicture,  // the source holds sound alone
        FormatWithoutPicture,  // the chosen format holds sound alone
        NoFormat,  // no format chosen: there is no conversion to show
        EncoderNotStarted,
        Unreadable,  // the encoder could not take a picture of the source; reason says why
    };
    Kind kind = Kind::Unreadable;
    StillPicture picture;  // for Picture
    std::string reason;  // for Unreadable: the encoder's own words

    bool operator==(const PreviewOutcome&) const = default;
};

// The still calls of a preview, one per input mode of the job in the order its conversion tries
// them: the call of that attempt with its output named inside pictureFolder (the still mode never
// writes it) and the still options after it; each call's outputPath is the picture. With no call,
// refusal says why (no format chosen, or no output name the builder can make).
struct PreviewAttempts {
    std::vector<EncoderCall> calls;
    PreviewOutcome refusal;
};
PreviewAttempts PreviewCalls(const EncoderCommandBuilder& builder, const Job& job, const std::string& pictureFolder,
                             double seconds);

// What one still run came to, from its lines and whether the encoder ended on its own with status 0.
PreviewOutcome ReadPreviewOutput(const std::vector<std::string>& lines, bool endedWell);

// Whether the preview goes on with the job's next input mode after this outcome: only a source
// that this mode could not read may read in the other.
bool TryNextInputMode(const PreviewOutcome& outcome);

// What the window says beside the picture, a line each: "640 x 480, letterboxed from 560 x 320"
// and, where the picture is not shown at the shape of its pixels, "shown at 16:9"; or why there is
// no picture.
std::vector<TextWithFigures> PreviewWords(const PreviewOutcome& outcome);

// The picture's size on screen: its frame height at its display aspect, made smaller as a whole to
// fit within the bounds.
std::pair<int, int> ShownPictureSize(const StillPicture& picture, int maxWidth, int maxHeight);

}  // namespace core
