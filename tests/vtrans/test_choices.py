"""Beyond the defaults: every item that a format's selectors can hold is accepted and has its
effect (codecs, frame sizes, bitrates, frame rates, sample rates, aspect, channels, volume)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from formats import command_line  # noqa: E402
from harness import (EncoderTest, decode_gray_frame, fixture,  # noqa: E402
                     frame_count, frame_rate_value, pcm_rms, run_commands, streams)

VIDEO_SOURCE = "rv10_320x240.rm"     # 320 x 240, 25 fps, 2 s
SHORT_VIDEO = "rv10_320x240_1s.rm"   # the first second of it
SHORT_SECONDS = 1.0
AUDIO_SOURCE = "audio_ac3.ra"        # AC-3 44100 Hz stereo, 2 s
TONE = "sine_quarter.wav"            # 1 kHz at a quarter of full scale, 2 s

AVI = "AVI - Audio Video Interleave (*.avi)"
DIVX = "AVI - DivX Video (*.avi)"
DVD = "DVD MPEG-2 Format (*.vob)"
MP4 = "MP4 - MPEG4 Video (*.mp4)"
AVC = "MP4 - MPEG4 AVC Video (*.mp4)"
MPEG1 = "MPEG-1 Movie (*.mpg)"
RM = "RM - Real Video (*.rm)"
VCD = "Video CD (*.mpg)"
WMV = "WMV - Windows Media Video (*.wmv)"
ASF = "ASF - Advance Streaming Format (*.asf)"
M4A = "M4A - Mpeg4 Audio File (*.m4a)"
MP3 = "MP3 - Mpeg Layer3 Audio (*.mp3)"
OGG = "OGG - Ogg Vorbis Audio (*.ogg)"
RA = "RA - Real Audio (*.ra)"
WAV = "WAV - Waveform Audio (*.wav)"
WMA = "WMA - Windows Media Audio (*.wma)"

EXT = {AVI: "avi", DIVX: "avi", DVD: "vob", MP4: "mp4", AVC: "mp4", MPEG1: "mpg", RM: "rm",
       VCD: "mpg", WMV: "wmv", ASF: "asf", M4A: "m4a", MP3: "mp3", OGG: "ogg", RA: "ra",
       WAV: "wav", WMA: "wma"}

SIZES_STANDARD = ["128 x 96 (SQCIF)", "160 x 120 (QVGA)", "176 x 120", "176 x 144 (QCIF)",
                  "192 x 144", "208 x 176", "220 x 176", "240 x 180", "320 x 200",
                  "320 x 240 (VGA)", "352 x 240", "352 x 288 (CIF)", "480 x 272", "480 x 360",
                  "480 x 480", "480 x 576", "624 x 352", "640 x 352", "640 x 480",
                  "704 x 576 (4CIF)", "720 x 480", "720 x 576"]
SIZES_DVD = ["128 x 96 (SQCIF)", "176 x 144 (QCIF)", "352 x 240", "352 x 288 (CIF)",
             "480 x 272", "480 x 480", "640 x 480", "704 x 576 (4CIF)", "724 x 480", "724 x 576"]
SIZES_VCD = SIZES_DVD[:8]
SIZES_AVC = ["160 x 112", "320 x 240", "368 x 208"]

BITRATES_STANDARD = ["192 Kbps", "200 Kbps", "216 Kbps", "384 Kbps", "512 Kbps", "640 Kbps",
                     "768 Kbps", "1000 Kbps", "1200 Kbps", "1500 Kbps", "2500 Kbps"]
BITRATES_AVC = ["256 Kbps", "512 Kbps", "768 Kbps", "1200 Kbps", "1500 Kbps", "2000 Kbps"]
BITRATES_RM = ["384  Kbps", "400  Kbps", "600  Kbps", "1200 Kbps", "1800 Kbps", "2200 Kbps",
               "2600 Kbps", "3000 Kbps"]
BITRATES_ASF = ["1200 Kbps", "1500 Kbps", "2000 Kbps", "2500 Kbps", "3000 Kbps"]
AUDIO_BITRATES = ["32 Kbps", "40 Kbps", "48 Kbps", "64 Kbps", "80 Kbps", "96 Kbps", "112 Kbps",
                  "128 Kbps", "160 Kbps", "192 Kbps", "224 Kbps", "256 Kbps", "320 Kbps"]

SAMPLING_STANDARD = ["8000 Hz", "16000 Hz", "22050 Hz", "32000 Hz", "44100 Hz", "48000 Hz",
                     "54000 Hz", "96000 Hz"]
SAMPLING_ALTERNATE = ["8000  Hz"] + SAMPLING_STANDARD[1:]

# The rates each encoder can take; an asked rate it cannot take becomes the nearest of these.
# None: the encoder takes any rate.
ENCODER_RATES = {
    "mp3": [8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000],
    "mp2": [16000, 22050, 24000, 32000, 44100, 48000],
    "ac3": [32000, 44100, 48000],
    "aac": [7350, 8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 64000, 88200,
            96000],
    "wma": [8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000],
    "pcm_s16le": None,
}


def accepted_rates(codec, asked):
    """The output rates that count as right for a codec and an asked rate."""
    if codec == "vorbis":
        # The Vorbis library refuses some rates at a given bitrate; accept the asked rate or a
        # neighbour that it does take.
        return {8000: {8000, 11025, 12000, 16000}, 54000: {48000},
                96000: {48000, 96000}}.get(asked, {asked})
    rates = ENCODER_RATES[codec]
    if rates is None:
        return {asked, 48000} if asked == 54000 else {asked}
    nearest = min(rates, key=lambda r: (abs(r - asked), r))
    return {nearest}


def size_of(item):
    text = item.split("(")[0].strip()
    w, h = text.split(" x ")
    return int(w), int(h)


class ChoicesTest(EncoderTest):
    def check_each(self, cases, check, count_frames=False):
        """Converts every case, two at a time, then checks each output in its own subtest.
        A case is (format, source fixture, selector or piece changes, expected value); `check`
        gets the case, the output path and ffprobe's view of it."""
        outs = [self.out(f"{n}.{EXT[case[0]]}") for n, case in enumerate(cases)]
        runs = run_commands([command_line(fmt, fixture(source), out, **changes)
                             for (fmt, source, changes, _), out in zip(cases, outs)],
                            outputs=outs, count_frames=count_frames)
        for case, out, run in zip(cases, outs, runs):
            fmt, source, changes, _ = case
            with self.subTest(fmt=fmt, source=source, **changes):
                self.assertConverted(run, out)
                self.assertIsNotNone(run.probe, "ffprobe cannot read the output")
                check(case, out, run.probe)

    def only_stream(self, info, kind):
        found = streams(info, kind)
        self.assertEqual(len(found), 1, f"{kind} streams")
        return found[0]

    def test_video_codecs_of_each_list(self):
        rv20 = {"rv20"}
        table = [
            (AVI, "MPEG4", {"mpeg4"}), (AVI, "H264", {"h264"}), (AVI, "H263p", {"h263p", "h263"}),
            (MP4, "MPEG4", {"mpeg4"}), (MP4, "XVid", {"mpeg4"}), (MP4, "H264", {"h264"}),
            # The RealMedia container holds RV10 and RV20 only: the rest is encoded as RV20.
            (RM, "RV10", {"rv10"}), (RM, "MPEG4", rv20), (RM, "MSMPEG4", rv20),
            (RM, "MSMPEG4V2", rv20), (RM, "H263", rv20), (RM, "H263P", rv20), (RM, "MJPEG", rv20),
            (WMV, "WMV1X", {"wmv1"}), (WMV, "WMV2X", {"wmv2"}), (WMV, "WMV3X", {"wmv2", "wmv3"}),
        ]
        cases = [(fmt, SHORT_VIDEO, {"vcodec": codec}, names) for fmt, codec, names in table]
        self.check_each(cases, lambda case, out, info: self.assertIn(
            self.only_stream(info, "video")["codec_name"], case[3]))

    def test_h263_takes_the_nearest_size_it_allows(self):
        # H.263 knows only five frame sizes; 320 x 240 is nearest to 352 x 288.
        table = [("Original Video Size", (352, 288)), ("176 x 144 (QCIF)", (176, 144)),
                 ("720 x 576", (704, 576))]

        def check(case, out, info):
            video = self.only_stream(info, "video")
            self.assertEqual(video["codec_name"], "h263")
            self.assertEqual((video["width"], video["height"]), case[3])
        self.check_each([(AVI, SHORT_VIDEO, {"vcodec": "H263", "vsize": size}, frame)
                         for size, frame in table], check)

    def test_audio_codecs_of_each_list(self):
        table = [(AVI, "pcm_s16le"), (AVI, "mp3"), (AVI, "mp2"), (AVI, "ac3"), (DVD, "mp2"),
                 (MPEG1, "ac3")]
        self.check_each([(fmt, SHORT_VIDEO, {"acodec": codec}, codec) for fmt, codec in table],
                        lambda case, out, info: self.assertEqual(
                            self.only_stream(info, "audio")["codec_name"], case[3]))

    def test_every_frame_size(self):
        # Every size of the general list; of the disc and AVC lists the sizes only they offer,
        # and their extremes.
        table = ([(AVI, s) for s in SIZES_STANDARD]
                 + [(DVD, s) for s in ("128 x 96 (SQCIF)", "724 x 480", "724 x 576")]
                 + [(VCD, s) for s in ("128 x 96 (SQCIF)", "352 x 240", "704 x 576 (4CIF)")]
                 + [(AVC, s) for s in SIZES_AVC])

        def check(case, out, info):
            video = self.only_stream(info, "video")
            self.assertEqual((video["width"], video["height"]), case[3])
        self.check_each([(fmt, SHORT_VIDEO, {"vsize": s}, size_of(s)) for fmt, s in table],
                        check)

    def test_letterbox_bars_are_black_and_frame_is_the_target(self):
        # (source, VideoSize piece, frame, bar side, bar width)
        table = [
            ("rv20_640x360.rm", " -s 320x180 -padtop 30 -padbottom 30", (320, 240), "top", 30),
            (VIDEO_SOURCE, " -s 320x240 -padleft 16 -padright 16", (352, 240), "left", 16),
        ]

        def check(case, out, info):
            frame, side, bar = case[3]
            video = self.only_stream(info, "video")
            self.assertEqual((video["width"], video["height"]), frame)
            w, h, luma = decode_gray_frame(out)
            rows = [luma[y * w:(y + 1) * w] for y in range(h)]
            if side == "top":
                bars = [rows[y] for y in range(2, bar - 2)] + \
                       [rows[h - 1 - y] for y in range(2, bar - 2)]
                picture = [rows[y][8:w - 8] for y in range(bar + 4, h - bar - 4)]
            else:
                bars = [r[2:bar - 2] + r[w - bar + 2:w - 2] for r in rows]
                picture = [r[bar + 4:w - bar - 4] for r in rows[8:h - 8]]
            bar_mean = sum(map(sum, bars)) / sum(map(len, bars))
            picture_mean = sum(map(sum, picture)) / sum(map(len, picture))
            self.assertLess(bar_mean, 24, "bars are not black")
            self.assertGreater(picture_mean, 48, "the picture is missing between the bars")
        self.check_each([(DIVX, source, {"VideoSize": piece}, (frame, side, bar))
                         for source, piece, frame, side, bar in table], check)

    def test_every_video_bitrate_text(self):
        # All of the RealMedia list (its first three carry two blanks before "Kbps"), and the
        # ends of the other lists.
        table = ([(RM, b) for b in BITRATES_RM] + [(DIVX, "192 Kbps"), (DIVX, "2500 Kbps"),
                 (AVC, "256 Kbps"), (AVC, "2000 Kbps"), (ASF, "1200 Kbps"), (ASF, "3000 Kbps")])
        sizes = {}

        def check(case, out, info):
            self.only_stream(info, "video")
            sizes[(case[0], case[2]["vbitrate"])] = os.path.getsize(out)
        self.check_each([(fmt, SHORT_VIDEO, {"vbitrate": b}, None) for fmt, b in table], check)
        # The value must act: the ends of a list give clearly different files.
        for fmt, low, high in [(RM, "384  Kbps", "3000 Kbps"), (DIVX, "192 Kbps", "2500 Kbps")]:
            with self.subTest(compare=fmt):
                self.assertGreater(sizes.get((fmt, high), 0), 1.5 * sizes.get((fmt, low), 0))

    def test_every_audio_bitrate_with_the_picky_encoders(self):
        # Vorbis refuses the low rates and MPEG audio layer 2 refuses 40 kbit/s as given.
        table = ([(OGG, AUDIO_SOURCE, b) for b in AUDIO_BITRATES]
                 + [(MPEG1, SHORT_VIDEO, b) for b in ("32 Kbps", "40 Kbps", "320 Kbps")])
        self.check_each([(fmt, source, {"abitrate": b}, None) for fmt, source, b in table],
                        lambda case, out, info: self.only_stream(info, "audio"))

    def test_every_frame_rate(self):
        standard = [("Auto", "25/1"), ("14.985 fps", "15000/1001"), ("15.0 fps", "15/1"),
                    ("23.975 fps", "24000/1001"), ("25.0 fps", "25/1"),
                    ("29.97 fps", "30000/1001"), ("30.0 fps", "30/1")]
        disc = [("23.976 fps [NTSC]", "24000/1001"), ("24 fps", "24/1"),
                ("25 fps [PAL]", "25/1"), ("29.97 fps [NTSC]", "30000/1001"),
                ("30.0 fps", "30/1"), ("50 fps", "50/1"), ("59.94 fps", "60000/1001")]
        asf = [("14.985 fps", "15000/1001"), ("29.97 fps", "30000/1001")]
        # ASF keeps millisecond timestamps: there only the number of frames can tell the rate.
        table = ([(DIVX, t, r, True) for t, r in standard] + [(DVD, t, r, True) for t, r in disc]
                 + [(ASF, t, r, False) for t, r in asf])

        def check(case, out, info):
            rate, exact = case[3]
            video = self.only_stream(info, "video")
            if exact:
                self.assertEqual(video["r_frame_rate"], rate)
            self.assertAlmostEqual(frame_count(video), SHORT_SECONDS * frame_rate_value(rate),
                                   delta=3)
        self.check_each([(fmt, SHORT_VIDEO, {"framerate": t}, (r, exact))
                         for fmt, t, r, exact in table], check, count_frames=True)

    def test_every_sample_rate_becomes_the_nearest_the_codec_takes(self):
        # Every item of both lists with the pickiest encoders (AC-3, Vorbis); the limits of
        # the others.
        table = ([(MP3, "mp3", s) for s in ("8000 Hz", "54000 Hz", "96000 Hz")]
                 + [(OGG, "vorbis", s) for s in SAMPLING_STANDARD]
                 + [(RA, "ac3", s) for s in SAMPLING_ALTERNATE]
                 + [(WMA, "wma", s) for s in ("8000  Hz", "54000 Hz", "96000 Hz")]
                 + [(M4A, "aac", s) for s in ("8000  Hz", "54000 Hz", "96000 Hz")]
                 + [(WAV, "pcm_s16le", s) for s in ("8000  Hz", "54000 Hz", "96000 Hz")]
                 + [(DVD, "ac3", s) for s in ("54000 Hz", "96000 Hz")]
                 + [(MPEG1, "mp2", s) for s in ("8000 Hz", "96000 Hz")])

        def check(case, out, info):
            rate = int(self.only_stream(info, "audio")["sample_rate"])
            self.assertIn(rate, case[3])
        cases = []
        for fmt, codec, text in table:
            source = SHORT_VIDEO if fmt in (DVD, MPEG1) else AUDIO_SOURCE
            asked = int(text.split()[0])
            cases.append((fmt, source, {"samplerate": text}, accepted_rates(codec, asked)))
        self.check_each(cases, check)

    def test_aspect_ratio_is_stored(self):
        table = [(fmt, text, dar) for fmt in (AVI, DVD)
                 for text, dar in [("4:3   (Standard)", "4:3"), ("16:9 (Wide Screen)", "16:9")]]
        self.check_each([(fmt, SHORT_VIDEO, {"aspect": text}, dar) for fmt, text, dar in table],
                        lambda case, out, info: self.assertEqual(
                            self.only_stream(info, "video")["display_aspect_ratio"], case[3]))

    def test_mono(self):
        # Stereo is every format's default and is checked with the default commands.
        table = [(AVI, SHORT_VIDEO)] + [(fmt, AUDIO_SOURCE) for fmt in (MP3, OGG, RA, WMA, M4A)]
        self.check_each([(fmt, source, {"channels": "Mono"}, 1) for fmt, source in table],
                        lambda case, out, info: self.assertEqual(
                            self.only_stream(info, "audio")["channels"], 1))

    def test_volume_positions_give_the_loudness_of_their_labels(self):
        # Track bar values and the percentages their labels show; "50" is sent explicitly too.
        table = [("2", 20), ("5", 40), ("30", 60), ("40", 80), ("50", 100), ("60", 120),
                 ("70", 140), ("80", 160), ("90", 180), ("100", 200)]
        reference = []
        self.check_each([(WAV, TONE, {}, None)],
                        lambda case, out, info: reference.append(pcm_rms(out)))
        self.assertTrue(reference, "the tone at unchanged volume did not convert")
        self.assertGreater(reference[0], 0.2 * 32768 * 0.707, "reference tone too quiet")

        def check(case, out, info):
            self.assertAlmostEqual(pcm_rms(out) / reference[0], case[3], delta=0.03)
        self.check_each([(WAV, TONE, {"AudioChannels": f' -ac "2 (stereo)" -vol_factor "{v}"'},
                          percent / 100) for v, percent in table], check)


if __name__ == "__main__":
    unittest.main()
