// Opening the encoders with what the command line asks, within what each
// encoder takes.
#pragma once

#include "audio_chain.h"
#include "settings.h"
#include "video_chain.h"

struct AVCodec;
struct AVCodecContext;
struct AVFilterContext;

namespace vtrans {

struct EncoderContext {
    const Settings& settings;
    bool globalHeader;  // the container keeps codec headers itself
    bool quickTimeTags;  // MPEG-4 video tagged the QuickTime way
    bool isoMedia;  // MP4 or QuickTime: HEVC tagged "hvc1", which Apple's players need
};

// Sizes, pixel format and aspect come from the filter chain's end. With
// rateWindow false the -maxrate/-minrate/-bufsize window is left out.
// Returns null when the encoder refuses the settings.
AVCodecContext* OpenVideoEncoder(const AVCodec* codec, AVFilterContext* sink, const VideoPlan& plan,
                                 const EncoderContext& where, bool rateWindow);

// bitrateK 0 leaves the encoder its own default.
AVCodecContext* OpenAudioEncoder(const AVCodec* codec, const AudioPlan& plan, const EncoderContext& where,
                                 long bitrateK);

}  // namespace vtrans
