"""The formats of today with sources and settings their codecs cannot take as they are: odd frame
sizes for 4:2:0 video, mono and 5.1 sound for Opus, sampling rates a codec refuses. Each gives a
working file with the nearest setting the codec takes, and no encoder library prints its own
lines into the output the window program reads. Letterbox and aspect ratio work as in the other
video formats, and the quality levels and bitrates act in the right direction."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from formats import BY_NAME, MODERN_FORMATS, command_line  # noqa: E402
from harness import (EncoderTest, HANG_LIMIT, fixture, opus_input_rate,  # noqa: E402
                     run_commands, streams)

HEVC_MKV = "MKV - Matroska HEVC Video (*.mkv)"
HEVC_MP4 = "MP4 - MPEG4 HEVC Video (*.mp4)"
VP9 = "WEBM - WebM VP9 Video (*.webm)"
AV1 = "WEBM - WebM AV1 Video (*.webm)"
OPUS = "OPUS - Opus Audio (*.opus)"
FLAC = "FLAC - Free Lossless Audio Codec (*.flac)"
AVC_MKV = "MKV - Matroska H.264 Video (*.mkv)"

# Lines that x265 and SVT-AV1 print by themselves unless told not to.
LIBRARY_CHATTER = ("x265 [", "Svt[", "SVT [")


def make(path, *args):
    subprocess.run(["ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y", *args, path],
                   check=True, timeout=60)
    return path


class FormatsOfTodayTest(EncoderTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.sources = tempfile.TemporaryDirectory(prefix="vtrans-today-")
        folder = cls.sources.name
        tone = ["-f", "lavfi", "-i", "sine=f=440:sample_rate=44100:d=1"]
        # 321 x 241: no 4:2:0 codec can store it as it is (lossless 4:4:4 source).
        cls.odd = make(os.path.join(folder, "odd.mkv"), "-f", "lavfi", "-i",
                       "testsrc2=s=321x241:r=25:d=1", *tone, "-c:v", "ffv1", "-pix_fmt", "yuv444p",
                       "-c:a", "flac")
        cls.surround = make(os.path.join(folder, "surround.rm"), *tone, "-ac", "6", "-c:a", "ac3",
                            "-b:a", "384k")
        cls.mono = make(os.path.join(folder, "mono.rm"), *tone, "-ac", "1", "-c:a", "ac3")

    @classmethod
    def tearDownClass(cls):
        cls.sources.cleanup()

    def convert(self, cases):
        """Runs (format name, source, row, selector changes) cases; returns (case, out, run).
        HEVC and AV1 take their time on a busy machine: the bound is for runs that hang."""
        outs = [self.out(f"{n}.{BY_NAME[c[0]].ext}") for n, c in enumerate(cases)]
        runs = run_commands([command_line(name, source, out, row=row, **changes)
                             for (name, source, row, changes), out in zip(cases, outs)],
                            outputs=outs, timeout=4 * HANG_LIMIT)
        return list(zip(cases, outs, runs))

    def test_odd_frame_sizes_become_the_nearest_even_frame(self):
        cases = [(name, self.odd, "321 x 241", dict(vsize="Original Video Size"))
                 for name in (HEVC_MKV, VP9, AV1)]
        for (name, _, _, _), out, run in self.convert(cases):
            with self.subTest(name):
                info = self.assertConverted(run, out)
                video = streams(info, "video")[0]
                self.assertEqual((video["width"], video["height"]), (320, 240))
                self.assertEqual(video["pix_fmt"], "yuv420p")

    def test_letterbox_and_aspect_ratio_as_in_the_other_video_formats(self):
        # A 640 x 360 source boxed into 320 x 240, marked as a 16:9 picture.
        boxed = dict(VideoSize=" -s 320x180 -padtop 30 -padbottom 30", aspect="16:9 (Wide Screen)")
        cases = [(name, fixture("rv20_640x360.rm"), "640 x 360", boxed)
                 for name in (AVC_MKV, HEVC_MP4, VP9, AV1)]
        for (name, _, _, _), out, run in self.convert(cases):
            with self.subTest(name):
                info = self.assertConverted(run, out)
                video = streams(info, "video")[0]
                self.assertEqual((video["width"], video["height"]), (320, 240))
                # Matroska keeps the display size in whole pixels (427 x 240 for VP9 and AV1,
                # whose pictures carry no aspect of their own).
                width, height = map(int, video["display_aspect_ratio"].split(":"))
                self.assertAlmostEqual(width / height, 16 / 9, delta=0.005)

    def test_mono_and_surround_sound_reach_opus_with_the_channels_asked(self):
        cases = [(name, source, "0 x 0", dict(channels=channels))
                 for name in (OPUS, VP9)
                 for source in (self.mono, self.surround)
                 for channels in ("Stereo", "Mono")]
        for (name, source, _, changes), out, run in self.convert(cases):
            with self.subTest(name, source=os.path.basename(source), **changes):
                info = self.assertConverted(run, out)
                audio = streams(info, "audio")
                self.assertEqual([a["codec_name"] for a in audio], ["opus"])
                self.assertEqual(audio[0]["channels"], 2 if changes["channels"] == "Stereo" else 1)

    def test_sampling_rates_a_codec_refuses_become_the_nearest_it_takes(self):
        # (format, asked rate text, audio bitrate text, rate written)
        table = [
            (OPUS, "44100 Hz", "320 Kbps", 48000),     # 320 kbit/s is above Opus's 256 a channel
            (OPUS, "22050 Hz", "128 Kbps", 24000),
            (VP9, "32000 Hz", "96 Kbps", 24000),
            (FLAC, "54000 Hz", "128 Kbps", 48000),
            (AVC_MKV, "54000 Hz", "128 Kbps", 48000),
        ]
        cases = [(name, fixture("rv10_320x240_1s.rm"), "320 x 240",
                  dict(samplerate=rate, abitrate=bitrate, channels="Mono"))
                 for name, rate, bitrate, _ in table]
        for (case, out, run), (_, _, _, written) in zip(self.convert(cases), table):
            with self.subTest(case[0], **case[3]):
                info = self.assertConverted(run, out)
                audio = streams(info, "audio")[0]
                if audio["codec_name"] == "opus":
                    self.assertEqual(opus_input_rate(out), written)
                else:
                    self.assertEqual(int(audio["sample_rate"]), written)

    def test_quality_levels_and_bitrates_change_the_picture_size_the_right_way(self):
        # Per video format: its best and its lowest quality level, its lowest and highest bitrate.
        levels = {
            AVC_MKV: ("Quality 18 (CRF)", "Quality 26 (CRF)", "500 Kbps", "4000 Kbps"),
            HEVC_MKV: ("Quality 20 (CRF)", "Quality 28 (CRF)", "400 Kbps", "3000 Kbps"),
            VP9: ("Quality 24 (CRF)", "Quality 36 (CRF)", "400 Kbps", "3000 Kbps"),
            AV1: ("Quality 24 (CRF)", "Quality 38 (CRF)", "300 Kbps", "2500 Kbps"),
        }
        cases = [(name, fixture("rv10_320x240_1s.rm"), "320 x 240", dict(vbitrate=item, volume="0"))
                 for name, items in levels.items() for item in items]
        results = self.convert(cases)
        sizes = {}
        for (name, _, _, changes), out, run in results:
            with self.subTest(name, **changes):
                self.assertConverted(run, out)
                sizes[name, changes["vbitrate"]] = os.path.getsize(out)
        for name, (best, worst, low, high) in levels.items():
            with self.subTest(name):
                self.assertGreater(sizes[name, best], 1.3 * sizes[name, worst])
                self.assertGreater(sizes[name, high], 2 * sizes[name, low])

    def test_no_encoder_library_prints_into_the_output(self):
        cases = [(fmt.name, fixture("rv10_320x240_1s.rm"), "320 x 240", {})
                 for fmt in MODERN_FORMATS]
        for (name, _, _, _), out, run in self.convert(cases):
            with self.subTest(name):
                self.assertConverted(run, out)
                for line in run.lines:
                    self.assertFalse(line.startswith(LIBRARY_CHATTER), line)


if __name__ == "__main__":
    unittest.main()
