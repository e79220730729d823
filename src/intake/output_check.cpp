#include "intake/output_check.h"

#include <algorithm>

#include "intake/mediainfo_feed.h"

namespace intake {

using MediaInfoLib::MediaInfo;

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
        for (std::size_t i = 0; i < sounds; ++i)
            milliseconds = std::max(milliseconds, NumberOf(info.Get(MediaInfoLib::Stream_Audio, i, L"Duration")));
        summary.seconds = milliseconds / 1000;
        // A cut-off file still states the length its headers promise. The library says so for some
        // containers; for others its tracks claim more bytes than the file has.
        double trackBytes = 0;
        for (std::size_t i = 0; i < pictures; ++i)
            trackBytes += NumberOf(info.Get(MediaInfoLib::Stream_Video, i, L"StreamSize"));
        for (std::size_t i = 0; i < sounds; ++i)
            trackBytes += NumberOf(info.Get(MediaInfoLib::Stream_Audio, i, L"StreamSize"));
        const double fileBytes = NumberOf(info.Get(MediaInfoLib::Stream_General, 0, L"FileSize"));
        summary.truncated = info.Get(MediaInfoLib::Stream_General, 0, L"IsTruncated") == L"Yes" ||
                            (fileBytes > 0 && trackBytes > fileBytes);
    } catch (...) {
        return core::MediaSummary{};
    }
    return summary;
}

core::OutputCheck CheckOutput(const std::string& sourcePath, const std::string& outputPath,
                              const std::string& formatKey)
{
    return core::JudgeOutput(ReadMediaSummary(sourcePath), ReadMediaSummary(outputPath), formatKey);
}

}  // namespace intake
