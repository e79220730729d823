/*
 * Holds the item texts of the drop-down lists as compile-time arrays of views on string literals.
 * ChoiceMenu::Fill can take such an array as a span; it copies the items and selects one by index,
 * so position matters as much as text, and an item put in or moved shifts what an index means. The
 * count in each type is kept by hand: one item too many does not compile, while one too few
 * compiles and leaves an empty text at the end.
 */
#pragma once
// The choice lists of the video and audio selectors. Item texts are data that the command builder
// cuts apart later, so every blank counts ("384  Kbps" and "8000  Hz" carry two).

#include <array>
#include <string_view>

namespace core::choices {

using Item = std::string_view;

// After the first item the sizes rise by width, then by height. The bracketed notes belong to the
// text; LookUpChoice disregards them only when nothing fits the whole, which is how "320x240"
// finds "320 x 240 (VGA)".
inline constexpr std::array<Item, 23> VideoSizesStandard = {
    "Original Video Size", "128 x 96 (SQCIF)", "160 x 120 (QVGA)", "176 x 120", "176 x 144 (QCIF)", "192 x 144",
    "208 x 176",           "220 x 176",        "240 x 180",        "320 x 200", "320 x 240 (VGA)",  "352 x 240",
    "352 x 288 (CIF)",     "480 x 272",        "480 x 360",        "480 x 480", "480 x 576",        "624 x 352",
    "640 x 352",           "640 x 480",        "704 x 576 (4CIF)", "720 x 480", "720 x 576"};

// Not in order of size: "720 x 480" is index 4 and "640 x 480" index 5, so sorting the list would
// swap what these indexes select.
inline constexpr std::array<Item, 6> VideoSizesAvi = {"Original Video Size", "160 x 120", "320 x 240",
                                                      "480 x 272",           "720 x 480", "640 x 480"};

// There is no "Original Video Size" here, so index 0 is already a fixed size. VideoSizesVcd
// repeats the first eight items of this list.
inline constexpr std::array<Item, 10> VideoSizesDvd = {
    "128 x 96 (SQCIF)", "176 x 144 (QCIF)", "352 x 240",        "352 x 288 (CIF)", "480 x 272",
    "480 x 480",        "640 x 480",        "704 x 576 (4CIF)", "724 x 480",       "724 x 576"};

inline constexpr std::array<Item, 8> VideoSizesVcd = {"128 x 96 (SQCIF)", "176 x 144 (QCIF)", "352 x 240",
                                                      "352 x 288 (CIF)",  "480 x 272",        "480 x 480",
                                                      "640 x 480",        "704 x 576 (4CIF)"};

inline constexpr std::array<Item, 3> VideoSizesAvc = {"160 x 112", "320 x 240", "368 x 208"};

inline constexpr std::array<Item, 11> VideoBitratesStandard = {"192 Kbps",  "200 Kbps",  "216 Kbps", "384 Kbps",
                                                               "512 Kbps",  "640 Kbps",  "768 Kbps", "1000 Kbps",
                                                               "1200 Kbps", "1500 Kbps", "2500 Kbps"};

inline constexpr std::array<Item, 6> VideoBitratesAvc = {"256 Kbps",  "512 Kbps",  "768 Kbps",
                                                         "1200 Kbps", "1500 Kbps", "2000 Kbps"};

// Three-digit rates carry two blanks and four-digit ones one, which makes every text nine
// characters long. "384  Kbps" here is therefore not equal to the "384 Kbps" of
// VideoBitratesStandard unless blanks are ignored.
inline constexpr std::array<Item, 8> VideoBitratesRm = {"384  Kbps", "400  Kbps", "600  Kbps", "1200 Kbps",
                                                        "1800 Kbps", "2200 Kbps", "2600 Kbps", "3000 Kbps"};

inline constexpr std::array<Item, 5> VideoBitratesAsf = {"1200 Kbps", "1500 Kbps", "2000 Kbps", "2500 Kbps",
                                                         "3000 Kbps"};

inline constexpr std::array<Item, 7> FrameRatesStandard = {"Auto",     "14.985 fps", "15.0 fps", "23.975 fps",
                                                           "25.0 fps", "29.97 fps",  "30.0 fps"};

// No "Auto" here, and three items carry a note in square brackets. The numbers are also written
// differently from FrameRatesStandard, "23.976" against "23.975" and "25" against "25.0", so an
// exact comparison finds only "30.0 fps" in both lists.
inline constexpr std::array<Item, 7> FrameRatesDisc = {
    "23.976 fps [NTSC]", "24 fps", "25 fps [PAL]", "29.97 fps [NTSC]", "30.0 fps", "50 fps", "59.94 fps"};

inline constexpr std::array<Item, 3> FrameRatesAsf = {"Auto", "14.985 fps", "29.97 fps"};

inline constexpr std::array<Item, 13> AudioBitratesStandard = {
    "32 Kbps",  "40 Kbps",  "48 Kbps",  "64 Kbps",  "80 Kbps",  "96 Kbps", "112 Kbps",
    "128 Kbps", "160 Kbps", "192 Kbps", "224 Kbps", "256 Kbps", "320 Kbps"};

inline constexpr std::array<Item, 8> SamplingRatesStandard = {"8000 Hz",  "16000 Hz", "22050 Hz", "32000 Hz",
                                                              "44100 Hz", "48000 Hz", "54000 Hz", "96000 Hz"};

// Differs from SamplingRatesStandard only in the two blanks of "8000  Hz", which make every text
// eight characters long. Merging the two lists would change that item's text.
inline constexpr std::array<Item, 8> SamplingRatesAlternate = {"8000  Hz", "16000 Hz", "22050 Hz", "32000 Hz",
                                                               "44100 Hz", "48000 Hz", "54000 Hz", "96000 Hz"};

// These are the last four items of SamplingRatesStandard: "44100 Hz" is index 0 here and index 4
// there, so an index does not carry over.
inline constexpr std::array<Item, 4> SamplingRatesDvd = {"44100 Hz", "48000 Hz", "54000 Hz", "96000 Hz"};

// Lists that never change with the format.
inline constexpr std::array<Item, 2> AudioChannels = {"Stereo", "Mono"};
// The blanks are uneven: "Original " ends in one and "4:3" is followed by three. Trimming or
// evening them out changes the item.
inline constexpr std::array<Item, 3> AspectRatios = {"Original ", "4:3   (Standard)", "16:9 (Wide Screen)"};
inline constexpr std::array<Item, 2> LetterBoxModes = {"None", "LetterBox"};

// The codec lists of the first format in the list, which the start-up fill also uses.
inline constexpr std::array<Item, 4> VideoCodecsAvi = {"MPEG4", "H264", "H263", "H263p"};
inline constexpr std::array<Item, 4> AudioCodecsAvi = {"pcm_s16le", "mp3", "mp2", "ac3"};

// The short lists that only one or a few formats offer.
inline constexpr std::array<Item, 1> VideoCodecsMpeg4 = {"MPEG4"};
inline constexpr std::array<Item, 1> VideoCodecsXvid = {"XVID"};
inline constexpr std::array<Item, 1> VideoCodecsMpeg2 = {"MPEG2VIDEO"};
inline constexpr std::array<Item, 1> VideoCodecsQuickTime = {"MPEG4_QT"};
// Letter case belongs to the list: "XVid" here but "XVID" in VideoCodecsXvid, and likewise "H263p"
// and "H263P", "msmpeg4" and "MSMPEG4". A case-sensitive comparison takes each pair for two
// codecs.
inline constexpr std::array<Item, 3> VideoCodecsMp4 = {"MPEG4", "XVid", "H264"};
inline constexpr std::array<Item, 1> VideoCodecsAvc = {"H264"};
inline constexpr std::array<Item, 1> VideoCodecsMpeg1 = {"MPEG1VIDEO"};
inline constexpr std::array<Item, 7> VideoCodecsRm = {"MPEG4", "MSMPEG4", "MSMPEG4V2", "H263",
                                                      "H263P", "RV10",    "MJPEG"};
inline constexpr std::array<Item, 3> VideoCodecsWmv = {"WMV1X", "WMV2X", "WMV3X"};
inline constexpr std::array<Item, 1> VideoCodecsAsf = {"msmpeg4"};

// With a single item only index 0 selects anything; ChoiceMenu::Select turns an index kept from a
// longer list, such as 3, into -1.
inline constexpr std::array<Item, 1> VideoBitratesDvd = {"6000 Kbps"};
inline constexpr std::array<Item, 1> VideoBitratesSvcd = {"2040 Kbps"};
inline constexpr std::array<Item, 1> VideoBitratesVcd = {"1150 Kbps"};
inline constexpr std::array<Item, 1> FrameRatesAvc = {"29.97 fps"};

inline constexpr std::array<Item, 2> AudioCodecsMp3Mp2 = {"mp3", "mp2"};
inline constexpr std::array<Item, 2> AudioCodecsDvd = {"ac3", "mp2"};
// The same two codecs as AudioCodecsDvd in reverse order, so index 0 is mp2 here and ac3 there.
inline constexpr std::array<Item, 2> AudioCodecsMpeg = {"mp2", "ac3"};
inline constexpr std::array<Item, 1> AudioCodecsQuickTime = {"mpeg4aac_qt"};
inline constexpr std::array<Item, 1> AudioCodecsMpeg4Aac = {"mpeg4aac"};
inline constexpr std::array<Item, 1> AudioCodecsAc3 = {"ac3"};
inline constexpr std::array<Item, 1> AudioCodecsMp2 = {"mp2"};
inline constexpr std::array<Item, 1> AudioCodecsWma = {"wma7x"};
inline constexpr std::array<Item, 1> AudioCodecsAac = {"aac"};
inline constexpr std::array<Item, 1> AudioCodecsMp3 = {"mp3"};
inline constexpr std::array<Item, 1> AudioCodecsVorbis = {"vorbis"};
inline constexpr std::array<Item, 1> AudioCodecsPcm = {"pcm_s16le"};

inline constexpr std::array<Item, 1> SamplingRatesDisc = {"44100 Hz"};

// The formats of today. Their video bitrate selectors offer constant-quality levels first (the
// number is the encoder's CRF scale, which differs between the codecs), then bitrates.
inline constexpr std::array<Item, 11> VideoSizesModern = {"Original Video Size",
                                                          "320 x 240",
                                                          "480 x 360",
                                                          "640 x 360",
                                                          "640 x 480",
                                                          "720 x 480",
                                                          "720 x 576",
                                                          "854 x 480",
                                                          "960 x 540",
                                                          "1280 x 720 (HD)",
                                                          "1920 x 1080 (Full HD)"};

// Indexes 0 to 3 are quality levels and 4 to 8 are bitrates, here and in the three lists that
// follow. A lower CRF means better quality and a larger file, so quality falls from index 0 to 3,
// while from 4 to 8 it rises with the bitrate.
inline constexpr std::array<Item, 9> VideoQualitiesAvc = {"Quality 18 (CRF)", "Quality 20 (CRF)", "Quality 23 (CRF)",
                                                          "Quality 26 (CRF)", "500 Kbps",         "1000 Kbps",
                                                          "1500 Kbps",        "2500 Kbps",        "4000 Kbps"};

inline constexpr std::array<Item, 9> VideoQualitiesHevc = {"Quality 20 (CRF)", "Quality 22 (CRF)", "Quality 25 (CRF)",
                                                           "Quality 28 (CRF)", "400 Kbps",         "800 Kbps",
                                                           "1200 Kbps",        "2000 Kbps",        "3000 Kbps"};

// "Quality 28 (CRF)" is index 1 here and index 3 in VideoQualitiesHevc, so neither the number nor
// the index stands for the same quality after a change of codec.
inline constexpr std::array<Item, 9> VideoQualitiesVp9 = {"Quality 24 (CRF)", "Quality 28 (CRF)", "Quality 32 (CRF)",
                                                          "Quality 36 (CRF)", "400 Kbps",         "800 Kbps",
                                                          "1200 Kbps",        "2000 Kbps",        "3000 Kbps"};

inline constexpr std::array<Item, 9> VideoQualitiesAv1 = {"Quality 24 (CRF)", "Quality 28 (CRF)", "Quality 32 (CRF)",
                                                          "Quality 38 (CRF)", "300 Kbps",         "600 Kbps",
                                                          "1000 Kbps",        "1500 Kbps",        "2500 Kbps"};

inline constexpr std::array<Item, 1> VideoCodecsHevc = {"HEVC"};
inline constexpr std::array<Item, 1> VideoCodecsVp9 = {"VP9"};
inline constexpr std::array<Item, 1> VideoCodecsAv1 = {"AV1"};
inline constexpr std::array<Item, 1> AudioCodecsOpus = {"opus"};
inline constexpr std::array<Item, 1> AudioCodecsFlac = {"flac"};

// Only the rates each codec takes.
inline constexpr std::array<Item, 7> SamplingRatesAac = {"8000 Hz",  "16000 Hz", "22050 Hz", "32000 Hz",
                                                         "44100 Hz", "48000 Hz", "96000 Hz"};
// Opus works at these five rates and not at 44100 Hz, so a selection of "44100 Hz" from another
// list has no counterpart here.
inline constexpr std::array<Item, 5> SamplingRatesOpus = {"8000 Hz", "12000 Hz", "16000 Hz", "24000 Hz", "48000 Hz"};
inline constexpr std::array<Item, 8> SamplingRatesFlac = {"8000 Hz",  "16000 Hz", "22050 Hz", "32000 Hz",
                                                          "44100 Hz", "48000 Hz", "88200 Hz", "96000 Hz"};

}  // namespace core::choices
