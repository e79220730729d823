// Legacy codec names of the command lines -> encoders of this FFmpeg build.
#pragma once

#include <string>

namespace vtrans {

struct CodecChoice {
    const char* encoder;  // first choice
    const char* fallback;  // used when the first is not built in (may be null)
};

// Case-insensitive. Returns false for a name that is neither a legacy name
// nor an encoder name that FFmpeg knows.
bool MapVideoCodec(const std::string& legacyName, std::string& encoderName);
bool MapAudioCodec(const std::string& legacyName, std::string& encoderName);

std::string LowerAscii(const std::string& text);

}  // namespace vtrans
