#include <MediaInfo/MediaInfo.h>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "intake/video_info.h"
#include "platform/input_file.h"

namespace intake {

namespace {

using MediaInfoLib::MediaInfo;
using MediaInfoLib::Stream_General;
using MediaInfoLib::Stream_Video;

constexpr std::size_t ChunkBytes = 64 * 1024;
// The library asks for the parts of the file it needs; a damaged file must not keep it asking.
constexpr int MostJumps = 256;
// Bit of the library's status: it has seen all it wants.
constexpr std::size_t FinishedBit = 0x08;

// A number the library gives as text ("352", "29.970"); 0 when it gives none.
double NumberOf(const MediaInfoLib::String& text)
{
    if (text.empty()) return 0;
    wchar_t* end = nullptr;
    const double value = std::wcstod(text.c_str(), &end);
    return end == text.c_str() || !std::isfinite(value) ? 0 : value;
}

void FeedFile(MediaInfo& info, platform::InputFile& file)
{
    std::vector<unsigned char> chunk(ChunkBytes);
    info.Open_Buffer_Init(file.Size(), 0);
    std::uint64_t offset = 0;
    int jumps = 0;
    for (;;) {
        const std::size_t got = file.ReadAt(offset, chunk.data(), chunk.size());
        if (got == 0) break;
        offset += got;
        if (info.Open_Buffer_Continue(chunk.data(), got) & FinishedBit) break;
        const std::uint64_t wanted = info.Open_Buffer_Continue_GoTo_Get();
        if (wanted != static_cast<std::uint64_t>(-1)) {
            if (++jumps > MostJumps || wanted >= file.Size()) break;
            offset = wanted;
            info.Open_Buffer_Init(file.Size(), offset);
        }
    }
    info.Open_Buffer_Finalize();
}

}  // namespace

std::string ComponentDurationText(std::uint64_t seconds)
{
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
    record.Duration = ComponentDurationText(0);
    const std::unique_ptr<platform::InputFile> file = platform::InputFile::Open(fileName);
    if (!file) return record;
    try {
        MediaInfo info;
        FeedFile(info, *file);
        const double width = NumberOf(info.Get(Stream_Video, 0, L"Width"));
        const double height = NumberOf(info.Get(Stream_Video, 0, L"Height"));
        if (width >= 1 && height >= 1) {
            record.Width = static_cast<int>(width);
            record.Height = static_cast<int>(height);
        }
        record.FrameRate = NumberOf(info.Get(Stream_Video, 0, L"FrameRate"));
        if (record.FrameRate <= 0) record.FrameRate = NumberOf(info.Get(Stream_Video, 0, L"FrameRate_Nominal"));
        double milliseconds = NumberOf(info.Get(Stream_Video, 0, L"Duration"));
        if (milliseconds <= 0) milliseconds = NumberOf(info.Get(Stream_General, 0, L"Duration"));
        if (milliseconds > 0) record.Duration = ComponentDurationText(static_cast<std::uint64_t>(milliseconds / 1000));
    } catch (...) {
        // A file the library cannot take apart has no picture as far as the program is concerned.
        return VideoRecord{0, 0, 0, ComponentDurationText(0)};
    }
    return record;
}

}  // namespace intake
