/*
 * Checks the decisions taken before encoding: PlanVideo and PlanAudio combine the user's settings,
 * a described source and a real FFmpeg encoder into sizes, rates and formats which that encoder
 * accepts. Nothing is encoded, but the encoders are looked up by name, so the FFmpeg build in use
 * must contain them.
 */
#include <gtest/gtest.h>

#include "audio_chain.h"
#include "video_chain.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

using namespace vtrans;

namespace {

// Reports a missing encoder by name, for instance libx264 in an FFmpeg built without it. The
// description belongs to libavcodec and is not freed.
const AVCodec* Encoder(const char* name)
{
    const AVCodec* c = avcodec_find_encoder_by_name(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// The 15 fps are of use below: no MPEG rate matches them, so a plan has to change them visibly.
VideoSource Source352x288At15()
{
    VideoSource s;
    s.width = 352;
    s.height = 288;
    s.pixFmt = AV_PIX_FMT_YUV420P;
    s.frameRate = AVRational{15, 1};
    return s;
}

}  // namespace

TEST(VideoPlan, BarsAddToTheScaledPicture)
{
    Settings s;
    s.width = 292;
    s.height = 240;
    s.padLeft = s.padRight = 14;
    VideoPlan p = PlanVideo(s, Source352x288At15(), Encoder("mpeg4"), false);
    // The size in the settings is the picture without its bars, so the frame is 14 + 292 + 14 =
    // 320 wide.
    EXPECT_EQ(p.frameWidth, 320);
    EXPECT_EQ(p.frameHeight, 240);
    EXPECT_EQ(p.pictureWidth, 292);
    EXPECT_EQ(p.padLeft, 14);
    EXPECT_EQ(p.frameRate.num, 15);  // no -r: the source rate
}

TEST(VideoPlan, EncodersWithFixedSizesGetTheNearestWholeFrame)
{
    Settings s;
    s.width = 292;
    s.height = 240;
    s.padLeft = s.padRight = 14;
    VideoPlan h263 = PlanVideo(s, Source352x288At15(), Encoder("h263"), false);
    // The wanted whole is 320x240, and H.263 offers 352x288 as the nearest size.
    EXPECT_EQ(h263.frameWidth, 352);
    EXPECT_EQ(h263.frameHeight, 288);
    // picture and bars scale together and still fill the frame
    EXPECT_LE(h263.padLeft + h263.pictureWidth, 352);
    // Scaling must not drop the bars; exact widths are left open because 14 * 352 / 320 = 15.4
    // needs rounding.
    EXPECT_GT(h263.padLeft, 0);

    Settings rv;
    rv.width = 240;
    rv.height = 180;
    VideoPlan rv10 = PlanVideo(rv, Source352x288At15(), Encoder("rv10"), false);
    EXPECT_EQ(rv10.frameWidth % 16, 0);
    EXPECT_EQ(rv10.frameHeight % 16, 0);
    // 180 is not a multiple of 16 and goes down to 176, four lines away, instead of up to 192.
    EXPECT_EQ(rv10.frameHeight, 176);
}

TEST(VideoPlan, MpegVideoTakesTheNearestAllowedRate)
{
    Settings s;  // "Auto": the 15 fps source rate is not an MPEG rate
    VideoPlan p = PlanVideo(s, Source352x288At15(), Encoder("mpeg2video"), false);
    EXPECT_EQ(p.frameRate.num, 24000);
    EXPECT_EQ(p.frameRate.den, 1001);
    s.frameRate = {30000, 1001};
    p = PlanVideo(s, Source352x288At15(), Encoder("mpeg1video"), false);
    EXPECT_EQ(p.frameRate.num, 30000);
}

TEST(VideoPlan, AspectSetsTheSampleAspectOfTheWholeFrame)
{
    Settings s;
    s.width = 320;
    s.height = 240;
    s.aspect = {16, 9};
    VideoPlan p = PlanVideo(s, Source352x288At15(), Encoder("mpeg4"), false);
    // The sample aspect is the display aspect times height over width: 16/9 * 240/320 = 4/3.
    EXPECT_EQ(p.sampleAspect.num, 4);
    EXPECT_EQ(p.sampleAspect.den, 3);
}

TEST(VideoPlan, PixelFormatFollowsTheEncoder)
{
    Settings s;
    // MJPEG gets the full-range variant of 4:2:0, while libx264 keeps the source's format.
    EXPECT_EQ(PlanVideo(s, Source352x288At15(), Encoder("mjpeg"), false).pixFmt, AV_PIX_FMT_YUVJ420P);
    EXPECT_EQ(PlanVideo(s, Source352x288At15(), Encoder("libx264"), false).pixFmt, AV_PIX_FMT_YUV420P);
}

TEST(AudioPlan, RatesBitratesAndChannelsWithinWhatTheEncoderTakes)
{
    AudioSource src;
    src.sampleRate = 44100;
    src.sampleFmt = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&src.layout, 6);

    Settings s;
    s.sampleRate = 96000;
    s.audioBitrateK = 40;
    AudioPlan mp2 = PlanAudio(s, src, Encoder("mp2"));
    EXPECT_EQ(mp2.sampleRate, 48000);
    // 40 lies midway between the layer 2 rates 32 and 48, and the tie goes up.
    EXPECT_EQ(mp2.bitrateK, 48);
    EXPECT_EQ(mp2.channels, 2);  // six channels do not fit MPEG audio layer 2

    s.sampleRate = 0;  // empty -ar keeps the source rate
    s.channels = 1;
    s.volFactor = 2;
    AudioPlan ac3 = PlanAudio(s, src, Encoder("ac3"));
    EXPECT_EQ(ac3.sampleRate, 44100);
    EXPECT_EQ(ac3.channels, 1);
    // The volume setting is a bar position, not a factor: position 2 stands for 20%.
    EXPECT_DOUBLE_EQ(ac3.gain, 0.2);

    // Opus: 44.1 kHz is no Opus rate, six channels become two, and no more than 256 kbit/s a channel.
    s = Settings{};
    s.sampleRate = 44100;
    s.channels = 1;
    s.audioBitrateK = 320;
    AudioPlan opus = PlanAudio(s, src, Encoder("libopus"));
    EXPECT_EQ(opus.sampleRate, 48000);
    // The cap counts planned channels, so one channel allows 256 of the 320 asked for.
    EXPECT_EQ(opus.bitrateK, 256);
    s.channels = 0;
    EXPECT_EQ(PlanAudio(s, src, Encoder("libopus")).channels, 2);
    // All four plans read this source, so its layout is released only after the last one.
    av_channel_layout_uninit(&src.layout);
}
