"""The real RealMedia files beside the repository, converted into the formats of today in both
input modes: the asked container and codecs, the source's duration and picture size."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from formats import MODERN_FORMATS, command_line  # noqa: E402
from harness import (EncoderTest, SAMPLES, duration_of, ffprobe, run_commands,  # noqa: E402
                     streams)

# (video sample, its frame size); the video formats take them in turn, so each sample meets HEVC
# and each meets a WebM codec, while a test run stays short on two cores.
VIDEO_SAMPLES = [("filetype_realmedia-video.rm", (352, 288)), ("mimetype_rmvb_full.rmvb", (560, 320))]
# A short sound and a long one with tags (160 s at 11025 Hz, mono).
AUDIO_SAMPLES = ["filetype_realmedia-audio.rm", "jaudiotagger_test01.ra"]
LONG_CONVERSION = 120


def sample(name):
    return os.path.join(SAMPLES, name)


class SamplesOfTodayTest(EncoderTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        if not os.path.isdir(SAMPLES):
            raise unittest.SkipTest(f"no samples folder at {SAMPLES}")

    def test_every_format_of_today_converts_the_samples_in_both_modes(self):
        cases = []
        video_formats = [f for f in MODERN_FORMATS if f.video]
        for n, fmt in enumerate(video_formats):
            name, frame = VIDEO_SAMPLES[n % len(VIDEO_SAMPLES)]
            cases += [(fmt, name, frame, tolerant) for tolerant in (True, False)]
        for fmt in (f for f in MODERN_FORMATS if not f.video):
            cases += [(fmt, name, None, tolerant) for name in AUDIO_SAMPLES for tolerant in (True, False)]
        outs = [self.out(f"{n}.{c[0].ext}") for n, c in enumerate(cases)]
        runs = run_commands([command_line(fmt, sample(name), out, tolerant=tolerant,
                                          vsize="Original Video Size",
                                          row="%d x %d" % (frame or (0, 0)))
                             for (fmt, name, frame, tolerant), out in zip(cases, outs)],
                            outputs=outs, timeout=LONG_CONVERSION)
        for (fmt, name, frame, tolerant), out, run in zip(cases, outs, runs):
            with self.subTest(fmt.name, sample=name, tolerant=tolerant):
                info = self.assertConverted(run, out)
                self.assertEqual(info["format"]["format_name"], fmt.container)
                self.assertAlmostEqual(duration_of(info), duration_of(ffprobe(sample(name))),
                                       delta=0.2)
                self.assertEqual([s["codec_name"] for s in streams(info, "audio")], sorted(fmt.audio))
                video = streams(info, "video")
                if frame is None:
                    self.assertEqual(video, [])
                else:
                    self.assertEqual([s["codec_name"] for s in video], sorted(fmt.video))
                    self.assertEqual((video[0]["width"], video[0]["height"]), frame)


if __name__ == "__main__":
    unittest.main()
