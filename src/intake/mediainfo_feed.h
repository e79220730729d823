#pragma once
// Hands a file to the MediaInfo library as bytes read through the platform layer, so no letter of
// the path is ever re-encoded on the way.

#include <MediaInfo/MediaInfo.h>

#include <string>

namespace intake {

// False when the file cannot be opened; the library then holds nothing.
bool FeedFile(MediaInfoLib::MediaInfo& info, const std::string& fileName);

// A number the library gives as text ("352", "29.970"); 0 when it gives none.
double NumberOf(const MediaInfoLib::String& text);

}  // namespace intake
