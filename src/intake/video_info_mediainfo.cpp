/*
 * Reads a file's picture size, frame rate and duration through MediaInfo. The library is first fed
 * the file's bytes and only then asked for its values, each turned from text into a number. A
 * failed feed or an exception ends in a record with no picture and a zero duration.
 */
#include <MediaInfo/MediaInfo.h>

#include <cstdio>

#include "intake/mediainfo_feed.h"
#include "intake/video_info.h"

namespace intake {

namespace {

using MediaInfoLib::MediaInfo;
using MediaInfoLib::Stream_General;
using MediaInfoLib::Stream_Video;

}  // namespace

std::string ComponentDurationText(std::uint64_t seconds)
{
    // For example, 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds: "01:02:05".
    const std::uint64_t hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    char text[48];
    if (hours == 0)
        std::snprintf(text, sizeof text, "%02llu:%02llu", static_cast<unsigned long long>(minutes),
                      static_cast<unsigned long long>(rest));
    else
        std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(hours),
                      static_cast<unsigned long long>(minutes), static_cast<unsigned long long>(rest));
    return text;
}

VideoRecord MediaInfoVideoInfo::Analyse(const std::string& fileName)
{
    VideoRecord record;
    // Set before anything can fail, so the early return below already carries "00:00".
    record.duration = ComponentDurationText(0);
    try {
        MediaInfo info;
        if (!FeedFile(info, fileName)) return record;
        const double width = NumberOf(info.Get(Stream_Video, 0, L"Width"));
        const double height = NumberOf(info.Get(Stream_Video, 0, L"Height"));
        // Both sides must be at least 1, or both stay 0; a record never holds only one of them.
        if (width >= 1 && height >= 1) {
            record.width = static_cast<int>(width);
            record.height = static_cast<int>(height);
        }
        record.frameRate = NumberOf(info.Get(Stream_Video, 0, L"FrameRate"));
        // Without a measured rate, the nominal one stands in.
        if (record.frameRate <= 0) record.frameRate = NumberOf(info.Get(Stream_Video, 0, L"FrameRate_Nominal"));
        double milliseconds = NumberOf(info.Get(Stream_Video, 0, L"Duration"));
        // A video stream without a duration of its own takes the whole file's.
        if (milliseconds <= 0) milliseconds = NumberOf(info.Get(Stream_General, 0, L"Duration"));
        // Part seconds are dropped: 59999 ms gives "00:59".
        if (milliseconds > 0) record.duration = ComponentDurationText(static_cast<std::uint64_t>(milliseconds / 1000));
    } catch (...) {
        // A file the library cannot take apart has no picture as far as the program is concerned.
        return VideoRecord{0, 0, 0, ComponentDurationText(0)};
    }
    return record;
}

}  // namespace intake
