#include "core/startup_choices.h"

#include <string>

#include "core/choice_lists.h"
#include "core/format_catalogue.h"

namespace core {

void FillSelector(Selector& selector, std::span<const std::string_view> items, int selectedIndex)
{
    selector.Clear();
    for (std::string_view item : items) selector.Add(std::string(item));
    selector.SetItemIndex(selectedIndex);
}

void FillDefaultChoices(const StartupSelectors& s)
{
    // The lists and selections of "AVI - Audio Video Interleave (*.avi)", the first format, so the
    // window looks the same before and after that format is applied.
    FillSelector(s.videoSize, choices::VideoSizesStandard, 0);
    FillOutputFormatList(s.outputFormat);
    FillSelector(s.videoBitrate, choices::VideoBitratesStandard, 8);
    FillSelector(s.audioBitrate, choices::AudioBitratesStandard, 7);
    FillSelector(s.samplingRate, choices::SamplingRatesStandard, 5);
    FillSelector(s.frameRate, choices::FrameRatesStandard, 0);
    FillSelector(s.audioCodec, choices::AudioCodecsAvi, 0);
}

void FillLetterBoxChoices(Selector& letterBox)
{
    FillSelector(letterBox, choices::LetterBoxModes, -1);
}

void FillFixedLists(Selector& audioChannels, Selector& aspectRatio)
{
    FillSelector(audioChannels, choices::AudioChannels, 0);
    FillSelector(aspectRatio, choices::AspectRatios, 0);
}

void StartWithLetterBox(Selector& letterBox)
{
    FillLetterBoxChoices(letterBox);
    letterBox.SetItemIndex(1);
}

}  // namespace core
