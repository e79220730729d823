"""The still mode: one picture at a moment of the source, framed by the same size, bar and aspect
options and the same encoder limits as the conversion, written as PNG. Every figure is what
ffprobe and ffmpeg read back from the written picture."""

import os
import subprocess
import sys
import unittest
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import EncoderTest, decode_gray_frame, ffprobe, fixture, run_vtrans, streams  # noqa: E402

# Luma of a black bar as the RGB picture decodes; the test pictures are far brighter on average.
BLACK = 20
BRIGHT = 40


def display_aspect(info):
    """The picture's display aspect ratio from its size and the sample aspect its file states."""
    sample = info.get("sample_aspect_ratio", "1:1")
    num, den = (1, 1) if sample in ("0:1", "N/A") else map(int, sample.split(":"))
    return Fraction(int(info["width"]) * num, int(info["height"]) * den)


def rows_of(width, luma, first, last):
    return luma[first * width:last * width]


def columns_of(width, height, luma, first, last):
    return bytes(luma[y * width + x] for y in range(height) for x in range(first, last))


class StillTest(EncoderTest):

    def still(self, source, options, output="clip.avi", seconds="0.5"):
        picture = self.out("still.png")
        run = run_vtrans([os.environ["VTRANS"], "-@", "-y", "-i", source, *options, "-ss", seconds,
                          "-still", picture, self.out(output)])
        return run, picture

    def assertStill(self, run, picture):
        self.assertEndedBySelf(run)
        self.assertEqual(run.returncode, 0, run.describe())
        self.assertEqual(run.error_words(), [], run.describe())
        self.assertTrue(run.first_line().startswith("Input #0,"), run.describe())
        self.assertFalse(os.path.exists(self.out("clip.avi")), "the conversion's output was written")
        return streams(ffprobe(picture), "video")[0]

    def test_frame_bars_and_aspect(self):
        wide, square = fixture("rv20_640x360.rm"), fixture("rv20_640x480_10s.rm")
        # source, options, frame, bars ("top", "side" or None), display aspect, the "Still: " line
        cases = [
            (wide, [], (640, 360), None, "16:9", "Still: 640x360, picture 640x360, aspect 16:9, source 640x360"),
            # Scaled without bars, the picture keeps its shape through its sample aspect.
            (wide, ["-s", "320x240"], (320, 240), None, "16:9", "Still: 320x240, picture 320x240, aspect 16:9, source 640x360"),
            (wide, ["-s", "320x180", "-padtop", "30", "-padbottom", "30"], (320, 240), "top", "4:3",
             "Still: 320x240, picture 320x180, aspect 4:3, source 640x360"),
            (square, ["-s", "320x240", "-padleft", "16", "-padright", "16"], (352, 240), "side", "22:15",
             "Still: 352x240, picture 320x240, aspect 22:15, source 640x480"),
            (square, ["-s", "320x240", "-aspect", "16:9"], (320, 240), None, "16:9",
             "Still: 320x240, picture 320x240, aspect 16:9, source 640x480"),
            # The conversion's encoder decides too: H.263 takes only its own frame sizes.
            (square, ["-vcodec", "H263", "-s", "320x240"], (352, 288), None, "4:3",
             "Still: 352x288, picture 352x288, aspect 4:3, source 640x480"),
        ]
        for source, options, frame, bars, aspect, line in cases:
            with self.subTest(options=options):
                run, picture = self.still(source, options)
                info = self.assertStill(run, picture)
                self.assertEqual((int(info["width"]), int(info["height"])), frame)
                self.assertEqual(display_aspect(info), Fraction(*map(int, aspect.split(":"))))
                self.assertIn(line, run.lines)
                converted = self.out("clip.avi")
                self.assertEqual(run_vtrans([os.environ["VTRANS"], "-@", "-y", "-i", source, *options,
                                             converted]).returncode, 0)
                made = streams(ffprobe(converted), "video")[0]
                os.remove(converted)
                self.assertEqual((made["width"], made["height"], display_aspect(made)),
                                 (info["width"], info["height"], display_aspect(info)),
                                 "the still is not framed as the conversion")
                w, h, luma = decode_gray_frame(picture, index=0)
                if bars == "top":
                    for band in (rows_of(w, luma, 0, 30), rows_of(w, luma, h - 30, h)):
                        self.assertLessEqual(max(band), BLACK)
                    self.assertGreater(sum(rows_of(w, luma, 30, h - 30)) / (w * (h - 60)), BRIGHT)
                elif bars == "side":
                    for band in (columns_of(w, h, luma, 0, 16), columns_of(w, h, luma, w - 16, w)):
                        self.assertLessEqual(max(band), BLACK)
                    self.assertGreater(sum(columns_of(w, h, luma, 16, w - 16)) / ((w - 32) * h), BRIGHT)
                else:
                    self.assertGreater(max(rows_of(w, luma, 0, 2)), BLACK, "bars where none were asked")

    def test_picture_of_the_moment_asked(self):
        """The still at 7 s is ffmpeg's picture at 7 s, not the first one."""
        source = fixture("rv20_640x480_10s.rm")
        run, picture = self.still(source, [], seconds="7")
        self.assertStill(run, picture)
        _, _, ours = decode_gray_frame(picture, index=0)

        def reference(seconds):
            done = subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-ss", seconds, "-i", source,
                                   "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray", "-"],
                                  capture_output=True, timeout=60, check=True)
            return done.stdout

        def distance(a, b):
            return sum(abs(x - y) for x, y in zip(a, b)) / len(a)
        near, far = distance(ours, reference("7")), distance(ours, reference("0"))
        self.assertLess(near, 2)
        self.assertLess(3 * near, far)

    def test_past_the_end_gives_the_last_picture(self):
        run, picture = self.still(fixture("rv20_640x360.rm"), [], seconds="600")
        self.assertEqual(int(self.assertStill(run, picture)["width"]), 640)

    def test_refusals_name_their_reason_and_write_nothing(self):
        garbage = self.out("garbage.rm")
        with open(garbage, "wb") as f:
            f.write(b"\x2eRMF" + bytes(range(256)) * 8)
        cases = [
            (fixture("audio_ac3.ra"), "clip.avi", "error: the input has no picture"),
            (fixture("rv20_640x360.rm"), "clip.mp3", "error: the output has no picture"),
            (garbage, "clip.avi", "error: "),
            (self.out("missing.rm"), "clip.avi", "error: "),
        ]
        for source, output, words in cases:
            with self.subTest(source=os.path.basename(source), output=output):
                run, picture = self.still(source, [], output=output)
                self.assertEndedBySelf(run)
                self.assertNotEqual(run.returncode, 0, run.describe())
                self.assertTrue(any(line.startswith(words) for line in run.lines), run.describe())
                self.assertFalse(os.path.exists(picture))


if __name__ == "__main__":
    unittest.main()
