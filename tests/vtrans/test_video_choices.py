"""Every video choice that a format's selectors can hold is accepted and has its effect:
codecs, frame sizes with and without bars, bitrate texts, frame rates, aspect."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from choices_base import (  # noqa: E402
    ASF, AVC, AVI, BITRATES_RM, ChoicesBase, DIVX, DVD, MP4, RM, SHORT_SECONDS,
    SHORT_VIDEO, SIZES_AVC, SIZES_STANDARD, VCD, VIDEO_SOURCE, WMV, size_of)
from harness import decode_gray_frame, frame_count, frame_rate_value  # noqa: E402


class VideoChoicesTest(ChoicesBase):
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
            video = self.only_stream(info, "video")
            sizes[(case[0], case[2]["vbitrate"])] = os.path.getsize(out)
            if case[0] == RM:
                # RealMedia declares the stream's bitrate: it must be the one asked for.
                asked = int(case[2]["vbitrate"].split()[0]) * 1000
                self.assertEqual(int(video.get("bit_rate", 0)), asked)
        self.check_each([(fmt, SHORT_VIDEO, {"vbitrate": b}, None) for fmt, b in table], check)
        # The value must act: the ends of a list give clearly different files.
        for fmt, low, high in [(RM, "384  Kbps", "3000 Kbps"), (DIVX, "192 Kbps", "2500 Kbps")]:
            with self.subTest(compare=fmt):
                self.assertGreater(sizes.get((fmt, high), 0), 1.5 * sizes.get((fmt, low), 0))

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

    def test_aspect_ratio_is_stored(self):
        table = [(fmt, text, dar) for fmt in (AVI, DVD)
                 for text, dar in [("4:3   (Standard)", "4:3"), ("16:9 (Wide Screen)", "16:9")]]
        self.check_each([(fmt, SHORT_VIDEO, {"aspect": text}, dar) for fmt, text, dar in table],
                        lambda case, out, info: self.assertEqual(
                            self.only_stream(info, "video")["display_aspect_ratio"], case[3]))


if __name__ == "__main__":
    unittest.main()
