#include "intake/mediainfo_feed.h"

#include <cmath>
#include <cwchar>
#include <memory>
#include <vector>

#include "platform/input_file.h"

namespace intake {

namespace {
constexpr std::size_t ChunkBytes = std::size_t{64} * 1024;
// The library asks for the parts of the file it needs; a damaged file must not keep it asking.
constexpr int MostJumps = 256;
// Bit of the library's status: it has seen all it wants.
constexpr std::size_t FinishedBit = 0x08;
}  // namespace

double NumberOf(const MediaInfoLib::String& text)
{
    if (text.empty()) return 0;
    wchar_t* end = nullptr;
    const double value = std::wcstod(text.c_str(), &end);
    return end == text.c_str() || !std::isfinite(value) ? 0 : value;
}

bool FeedFile(MediaInfoLib::MediaInfo& info, const std::string& fileName)
{
    const std::unique_ptr<platform::InputFile> file = platform::InputFile::Open(fileName);
    if (!file) return false;
    std::vector<unsigned char> chunk(ChunkBytes);
    info.Open_Buffer_Init(file->Size(), 0);
    std::uint64_t offset = 0;
    int jumps = 0;
    for (;;) {
        const std::size_t got = file->ReadAt(offset, chunk.data(), chunk.size());
        if (got == 0) break;
        offset += got;
        if (info.Open_Buffer_Continue(chunk.data(), got) & FinishedBit) break;
        const std::uint64_t wanted = info.Open_Buffer_Continue_GoTo_Get();
        if (wanted != static_cast<std::uint64_t>(-1)) {
            if (++jumps > MostJumps || wanted >= file->Size()) break;
            offset = wanted;
            info.Open_Buffer_Init(file->Size(), offset);
        }
    }
    info.Open_Buffer_Finalize();
    return true;
}

}  // namespace intake
