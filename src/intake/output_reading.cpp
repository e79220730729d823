#include "intake/output_reading.h"

#include <algorithm>

#include "intake/mediainfo_feed.h"

namespace intake {

using MediaInfoLib::MediaInfo;

namespace {

// A sound track's length in milliseconds: its own figure, or its samples over its rate where it
// states none (RealMedia sound beside pictures often does not).
double SoundMilliseconds(MediaInfo& info, std::size_t track)
{
    const double stated = NumberOf(info.Get(MediaInfoLib::Stream_Audio, track, L"Duration"));
    if (stated > 0) return stated;
    const double rate = NumberOf(info.Get(MediaInfoLib::Stream_Audio, track, L"SamplingRate"));
    const double samples = NumberOf(info.Get(MediaInfoLib::Stream_Audio, track, L"SamplingCount"));
    return rate > 0 ? samples / rate * 1000 : 0;
}

}  // namespace

core::MediaSummary ReadMediaSummary(const std::string& path)
{
    core::MediaSummary summary;
    try {
        MediaInfo info;
        if (!FeedFile(info, path)) return summary;
        const std::size_t pictures = info.Count_Get(MediaInfoLib::Stream_Video);
        const std::size_t sounds = info.Count_Get(MediaInfoLib::Stream_Audio);
        summary.hasPicture = pictures > 0;
        summary.hasSound = sounds > 0;
        summary.opened = summary.hasPicture || summary.hasSound;
        // The longest track is the file's length: a container's own figure may be missing.
        double milliseconds = NumberOf(info.Get(MediaInfoLib::Stream_General, 0, L"Duration"));
        for (std::size_t i = 0; i < pictures; ++i)
            milliseconds = std::max(milliseconds, NumberOf(info.Get(MediaInfoLib::Stream_Video, i, L"Duration")));
        double soundMilliseconds = 0;
        for (std::size_t i = 0; i < sounds; ++i)
            soundMilliseconds = std::max(soundMilliseconds, SoundMilliseconds(info, i));
        summary.seconds = std::max(milliseconds, soundMilliseconds) / 1000;
        summary.soundSeconds = soundMilliseconds / 1000;
        // A cut-off file still states the length its headers promise. The library says so for some
        // containers; for others its tracks claim more bytes than the file has.
        double trackBytes = 0;
        for (std::size_t i = 0; i < pictures; ++i)
            trackBytes += NumberOf(info.Get(MediaInfoLib::Stream_Video, i, L"StreamSize"));
        for (std::size_t i = 0; i < sounds; ++i)
            trackBytes += NumberOf(info.Get(MediaInfoLib::Stream_Audio, i, L"StreamSize"));
        const double fileBytes = NumberOf(info.Get(MediaInfoLib::Stream_General, 0, L"FileSize"));
        summary.truncated = info.Get(MediaInfoLib::Stream_General, 0, L"IsTruncated") == L"Yes";
        summary.overrun = fileBytes > 0 && trackBytes > fileBytes;
    } catch (...) {
        return core::MediaSummary{};
    }
    return summary;
}

core::OutputCheck CheckOutput(const std::string& sourcePath, const std::string& outputPath,
                              const std::string& formatKey, const core::SourceRead& read)
{
    return core::JudgeOutput(ReadMediaSummary(sourcePath), ReadMediaSummary(outputPath), formatKey, read);
}

}  // namespace intake
