/*
 * Checks the lookup tables behind a conversion and the functions that choose from them: volume
 * positions, the rates, sizes and bit rates an encoder takes, containers, codec names and error
 * texts. The limits mostly work in two steps, where one function lists what an encoder allows and
 * another picks the nearest entry to the wanted value. Containers and codec names are instead
 * looked up, with false for an unknown one.
 */
#include <gtest/gtest.h>

#include "codec_map.h"
#include "containers.h"
#include "encoder_limits.h"
#include "failure.h"
#include "system_errors.h"

extern "C" {
#include <libavutil/error.h>
}

using namespace vtrans;

TEST(Volume, EachBarPositionGivesTheLevelItsLabelShows)
{
    // bar value -> amplitude factor of the label (0% .. 200%)
    const std::pair<double, double> bar[] = {{0, 0.0},  {2, 0.2},  {5, 0.4},  {30, 0.6}, {40, 0.8}, {50, 1.0},
                                             {60, 1.2}, {70, 1.4}, {80, 1.6}, {90, 1.8}, {100, 2.0}};
    for (const auto& [value, gain] : bar) EXPECT_DOUBLE_EQ(VolumeGain(value), gain) << value;
    // The bar's steps are uneven, so interpolation runs between neighbouring entries: 17.5 is
    // halfway from 5 (0.4) to 30 (0.6), which gives 0.5.
    EXPECT_DOUBLE_EQ(VolumeGain(17.5), 0.5);  // between two bar values: linear
}

// The listed rates stand for what the encoder itself reports. The list is empty for mp2 and still
// 8000 becomes 16000, so the encoder's name alone can bring limits. Nearest is meant by distance:
// for aac, 54000 goes to 48000. Wishes outside the range end at its edge, as ac3 shows with 8000
// to 32000 and 96000 to 48000.
TEST(Limits, SampleRatesFallToTheNearestTheEncoderTakes)
{
    struct Case {
        const char* encoder;
        std::vector<int> listed;
        int wanted;
        int expected;
    };
    const std::vector<int> ac3List = {48000, 44100, 32000};
    const Case cases[] = {
        {"mp2", {}, 8000, 16000},
        {"mp2", {}, 96000, 48000},
        {"libmp3lame", {}, 96000, 48000},
        {"libmp3lame", {}, 54000, 48000},
        {"aac", {}, 54000, 48000},
        {"aac", {}, 96000, 96000},
        {"ac3", ac3List, 22050, 32000},
        {"ac3", ac3List, 8000, 32000},
        {"ac3", ac3List, 96000, 48000},
        {"wmav2", {}, 96000, 48000},
        // PCM takes any rate, the ones no compressed codec takes too.
        {"pcm_s16le", {}, 54000, 54000},
        {"pcm_s16le", {}, 11025, 11025},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestSampleRate(c.wanted, AllowedSampleRates(c.encoder, c.listed)), c.expected)
            << c.encoder << " " << c.wanted;
}

// The header stands unless the measured rate is usable and clearly differs. 29 against 29.967 is
// about 3% off, so the measurement wins and is snapped to 30000/1001; 30 against 29.97 is only
// 0.1% off and stays. With no standard rate nearby the measurement is kept in thousandths,
// unreduced, as 17300/1000.
TEST(Limits, TheSourceRateFollowsTheTimestampsWhereTheHeaderDisagrees)
{
    struct Case {
        Rational header;
        double measured;
        int num;
        int den;
    };
    const Case cases[] = {
        {{29, 1}, 29.967, 30000, 1001},  // a whole rate stated for an NTSC source
        {{30, 1}, 29.97, 30, 1},  // within 1%: the header stands
        {{25, 1}, 0, 25, 1},  // not measured
        {{0, 1}, 15.0, 15, 1},  // no stated rate
        {{30, 1}, 17.3, 17300, 1000},  // no standard rate near it
        {{25, 1}, 1e9, 25, 1},  // nonsense timestamps
    };
    for (const auto& c : cases) {
        const Rational r = FollowTimestamps(c.header, c.measured);
        EXPECT_EQ(r.num, c.num) << c.measured;
        EXPECT_EQ(r.den, c.den) << c.measured;
    }
}

TEST(Limits, FixedTableBitratesSnapToAnAllowedOne)
{
    EXPECT_EQ(NearestValue(40, AllowedAudioBitrates("mp2", 44100)), 48);
    // The table depends on the sample rate as well: at 16000 Hz layer 2 ends at 160, so 320 falls
    // to that.
    EXPECT_EQ(NearestValue(320, AllowedAudioBitrates("mp2", 16000)), 160);
    EXPECT_EQ(NearestValue(224, AllowedAudioBitrates("ac3", 48000)), 224);
    // An empty list means that no fixed table applies, not that nothing is allowed.
    EXPECT_TRUE(AllowedAudioBitrates("aac", 48000).empty());
}

// The nearest size may be larger or smaller than the wish: 640x480 grows to 704x576, 724x576
// shrinks to the same size, and 1920x1080 ends at the largest, 1408x1152.
TEST(Limits, H263TakesOnlyItsFiveSizes)
{
    struct Case {
        FrameSize wanted;
        FrameSize expected;
    };
    const Case cases[] = {
        {{128, 96}, {128, 96}},   {{160, 120}, {176, 144}}, {{320, 240}, {352, 288}},
        {{640, 480}, {704, 576}}, {{724, 576}, {704, 576}}, {{1920, 1080}, {1408, 1152}},
    };
    for (const auto& c : cases) {
        FrameSize got = NearestFrameSize(c.wanted, H263FrameSizes());
        EXPECT_EQ(got.width, c.expected.width) << c.wanted.width << "x" << c.wanted.height;
        EXPECT_EQ(got.height, c.expected.height) << c.wanted.width << "x" << c.wanted.height;
    }
}

TEST(Limits, MpegFrameRatesPickTheNearestAllowed)
{
    const std::vector<Rational> mpeg = AllowedFrameRates("mpeg2video");
    ASSERT_EQ(mpeg.size(), 8u);
    EXPECT_TRUE(AllowedFrameRates("mpeg4").empty());
    Rational r = NearestFrameRate({15, 1}, mpeg);
    EXPECT_EQ(r.num, 24000);
    // Distance alone decides: 14.985 goes to 23.976, although 30000/1001 is exactly its double and
    // would only repeat each picture.
    r = NearestFrameRate({15000, 1001}, mpeg);
    EXPECT_EQ(r.num, 24000);
    r = NearestFrameRate({30000, 1001}, mpeg);
    EXPECT_EQ(r.num, 30000);
    EXPECT_EQ(r.den, 1001);
}

// The multiple differs by encoder: 16 for rv10, 4 for rv20, 2 for mpeg4. Rounding goes to the
// nearest, so 724 falls to 720, and a tie goes up: 242 lies midway between 240 and 244 and becomes
// 244.
TEST(Limits, DimensionsAlignForMacroblockEncoders)
{
    EXPECT_EQ(AlignDimension(180, DimensionMultiple("rv10")), 176);
    EXPECT_EQ(AlignDimension(724, DimensionMultiple("rv10")), 720);
    EXPECT_EQ(AlignDimension(242, DimensionMultiple("rv20")), 244);
    EXPECT_EQ(AlignDimension(181, DimensionMultiple("mpeg4")), 182);
}

// Without a format name the extension picks the muxer, in either letter case; a name such as vcd
// makes a different choice for the same .mpg. Whether the output is audio only still follows the
// extension: xwmv gives asf for both .wmv and .wma, but only the latter is audio only.
TEST(Containers, FormatNamesAndExtensionsPickTheMuxer)
{
    struct Case {
        const char* format;
        const char* path;
        const char* muxer;
        bool audioOnly;
    };
    const Case cases[] = {
        {"", "/o/a.avi", "avi", false},      {"", "/o/a.vob", "dvd", false},    {"qt", "/o/a.mov", "mov", false},
        {"", "/o/a.mp4", "mp4", false},      {"", "/o/a.mpg", "mpeg", false},   {"vcd", "/o/a.mpg", "vcd", false},
        {"svcd", "/o/a.mpg", "svcd", false}, {"", "/o/a.rm", "rm", false},      {"xwmv", "/o/a.wmv", "asf", false},
        {"", "/o/a.asf", "asf", false},      {"", "/o/a.aac", "adts", true},    {"", "/o/a.m4a", "ipod", true},
        {"", "/o/a.mp3", "mp3", true},       {"", "/o/a.ogg", "ogg", true},     {"", "/o/a.ra", "rm", true},
        {"", "/o/a.WAV", "wav", true},       {"xwmv", "/o/a.wma", "asf", true}, {"", "/o/a.mkv", "matroska", false},
        {"", "/o/a.webm", "webm", false},    {"", "/o/a.opus", "opus", true},   {"", "/o/a.FLAC", "flac", true},
    };
    for (const auto& c : cases) {
        Container k;
        ASSERT_TRUE(ChooseContainer(c.format, c.path, k)) << c.path;
        EXPECT_EQ(k.muxer, c.muxer) << c.path;
        EXPECT_EQ(k.audioOnly, c.audioOnly) << c.path;
    }
    Container k;
    EXPECT_FALSE(ChooseContainer("", "/o/a.xyz", k));
    // The dot belongs to the folder, so the file has no extension to go by.
    EXPECT_FALSE(ChooseContainer("", "/o.dir/noextension", k));
}

// Several legacy names may share one encoder, as MPEG4 and MPEG4_QT do, so the mapping cannot be
// reversed. Some names also lead to another generation: WMV3X gives wmv2.
TEST(CodecMap, LegacyNamesAreCaseInsensitive)
{
    struct Case {
        const char* legacy;
        const char* encoder;
    };
    const Case video[] = {
        {"MPEG4", "mpeg4"},     {"XVID", "libxvid"}, {"xvid", "libxvid"},   {"H264", "libx264"},  {"H263p", "h263p"},
        {"MSMPEG4", "msmpeg4"}, {"RV10", "rv10"},    {"MPEG4_QT", "mpeg4"}, {"WMV1X", "wmv1"},    {"WMV3X", "wmv2"},
        {"MJPEG", "mjpeg"},     {"HEVC", "libx265"}, {"vp9", "libvpx-vp9"}, {"AV1", "libsvtav1"},
    };
    for (const auto& c : video) {
        std::string name;
        ASSERT_TRUE(MapVideoCodec(c.legacy, name)) << c.legacy;
        EXPECT_EQ(name, c.encoder) << c.legacy;
    }
    const Case audio[] = {
        {"mp3", "libmp3lame"}, {"mpeg4aac", "aac"},        {"mpeg4aac_qt", "aac"}, {"vorbis", "libvorbis"},
        {"wma7x", "wmav2"},    {"pcm_s16le", "pcm_s16le"}, {"opus", "libopus"},    {"FLAC", "flac"},
    };
    for (const auto& c : audio) {
        std::string name;
        ASSERT_TRUE(MapAudioCodec(c.legacy, name)) << c.legacy;
        EXPECT_EQ(name, c.encoder) << c.legacy;
    }
    std::string name;
    // An unknown name is refused instead of falling back to a default encoder.
    EXPECT_FALSE(MapVideoCodec("wmv9pro", name));
    EXPECT_FALSE(MapAudioCodec("mpeg4", name));  // a video encoder is no audio codec
}

// The read, write and open functions differ in their opening words and share the naming of the
// cause. AVERROR turns a system error number into FFmpeg's negative form, which has to be undone
// before the name or number can be printed.
TEST(FileFailures, NameTheSystemsCauseWhereThereIsOne)
{
    // A quota cannot be made on every test machine: its line, like the others, is fixed here.
    struct Case {
        std::string got;
        const char* expected;
    } cases[] = {
        {WriteFailureText(AVERROR(EDQUOT)), "cannot write the output: disk quota exceeded [EDQUOT]"},
        {WriteFailureText(AVERROR(ENOSPC)), "cannot write the output: no space left on the device [ENOSPC]"},
        {ReadFailureText(AVERROR(ESTALE)), "cannot read input: stale file handle [ESTALE]"},
        {OpenFailureText(AVERROR(EACCES)), "cannot read input: Error while opening file: permission denied [EACCES]"},
        // Another system error is named by its number; an error of FFmpeg's own has no name.
        {WriteFailureText(AVERROR(EPIPE)), "cannot write the output: Broken pipe [errno 32]"},
        {WriteFailureText(AVERROR_INVALIDDATA), "cannot write the output: Invalid data found when processing input"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}
