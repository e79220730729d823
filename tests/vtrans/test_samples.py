"""The real RealMedia files beside the repository: every one converts or fails cleanly, and no
tag text of theirs is ever printed."""

import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from formats import command_line  # noqa: E402
from harness import (DURATION, EncoderTest, HANG_LIMIT, READ_SIZE, SAMPLES, VIDEO,  # noqa: E402
                     duration_of, duration_seconds, ffprobe, probe_command, run_command,
                     run_commands, run_vtrans, split_command, streams)

DIVX = "AVI - DivX Video (*.avi)"
MP3 = "MP3 - Mpeg Layer3 Audio (*.mp3)"

# (file, format, frame size or None for audio only)
CLEAN = [
    ("filetype_realmedia-video.rm", DIVX, (352, 288)),
    ("mimetype_rmvb_full.rmvb", DIVX, (560, 320)),
    ("filetype_realmedia-audio.rm", MP3, None),
    ("jaudiotagger_test05.rm", MP3, None),
    ("jaudiotagger_test01.ra", MP3, None),
]
# Two of the clean samples last three minutes; the 30 s bound is for inputs that fail.
LONG_CONVERSION = 120
TAGGED = ["jaudiotagger_test05.rm", "jaudiotagger_test01.ra", "exiftool_Real.ra"]


def sample(name):
    return os.path.join(SAMPLES, name)


class SamplesTest(EncoderTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        if not os.path.isdir(SAMPLES):
            raise unittest.SkipTest(f"no samples folder at {SAMPLES}")

    def test_clean_samples_convert_in_both_modes(self):
        cases = [(name, fmt, frame, tolerant) for name, fmt, frame in CLEAN
                 for tolerant in (True, False)]
        outs = [self.out(f"{n}.{'avi' if c[2] else 'mp3'}") for n, c in enumerate(cases)]
        runs = run_commands([command_line(fmt, sample(name), out, tolerant=tolerant,
                                          vsize="Original Video Size",
                                          row="%d x %d" % (frame or (0, 0)))
                             for (name, fmt, frame, tolerant), out in zip(cases, outs)],
                            timeout=LONG_CONVERSION)
        for (name, fmt, frame, tolerant), out, run in zip(cases, outs, runs):
            with self.subTest(name, tolerant=tolerant):
                info = self.assertConverted(run, out)
                self.assertAlmostEqual(duration_of(info), duration_of(ffprobe(sample(name))),
                                       delta=0.2)
                video = streams(info, "video")
                if frame is None:
                    self.assertEqual(video, [])
                else:
                    self.assertEqual((video[0]["width"], video[0]["height"]), frame)

    def test_probe_reads_size_rate_and_duration_within_one_read(self):
        # (file, "W x H" and rate, or None for audio only)
        cases = [("filetype_realmedia-video.rm", ((352, 288), 30.0)),
                 ("mimetype_rmvb_full.rmvb", ((560, 320), 30.0)),
                 ("filetype_realmedia-audio.rm", None), ("jaudiotagger_test05.rm", None),
                 ("jaudiotagger_test01.ra", None)]
        for name, picture in cases:
            for tolerant in (False, True):
                with self.subTest(name, tolerant=tolerant):
                    run = run_command(probe_command(sample(name), tolerant))
                    self.assertEndedBySelf(run)
                    head = run.output[:READ_SIZE].decode("latin-1")
                    self.assertTrue(head.startswith("Input #0,"), run.describe())
                    duration = DURATION.search(head)
                    self.assertIsNotNone(duration, "no whole Duration line in the first read\n"
                                         + run.describe())
                    expected = duration_of(ffprobe(sample(name)))
                    self.assertAlmostEqual(duration_seconds(duration), expected, delta=0.02)
                    video = VIDEO.search(head)
                    if picture is None:
                        self.assertNotIn("Video:", run.text)
                        continue
                    self.assertIsNotNone(video, "no whole Video line in the first read\n"
                                         + run.describe())
                    self.assertEqual((int(video.group(2)), int(video.group(3))), picture[0])
                    self.assertAlmostEqual(float(video.group(4)), picture[1], delta=0.01)

    def test_tag_texts_are_never_printed(self):
        for name in TAGGED:
            tags = ffprobe(sample(name))["format"].get("tags", {})
            texts = [v for k, v in tags.items()
                     if k in ("title", "author", "copyright") and v.isascii() and len(v) >= 6]
            self.assertTrue(texts, f"{name} was expected to carry tags")
            runs = [run_command(probe_command(sample(name), tolerant=True)),
                    run_command(command_line(MP3, sample(name), self.out(f"{name}.mp3"),
                                             tolerant=True), LONG_CONVERSION)]
            for run in runs:
                with self.subTest(name, argv=run.argv[-1]):
                    self.assertEndedBySelf(run)
                    for text in texts:
                        self.assertNotIn(text, run.text)

    def test_network_metafile_fails_cleanly_without_a_network(self):
        # The sample names a public address: run it only where no network exists at all.
        if shutil.which("unshare") is None or subprocess.run(
                ["unshare", "--net", "true"], capture_output=True).returncode != 0:
            self.skipTest("unshare --net is not available here (needs root)")
        for tolerant in (False, True):
            with self.subTest(tolerant=tolerant):
                out = self.out(f"ram-{tolerant}.mp3")
                argv = split_command(command_line(MP3, sample("exiftool_Real.ram"), out,
                                                  tolerant=tolerant))
                run = run_vtrans(["unshare", "--net", "--"] + argv, timeout=HANG_LIMIT)
                self.assertNotIn("unshare:", run.text, "the encoder did not start")
                self.assertFailedCleanly(run, out, opens=False)


if __name__ == "__main__":
    unittest.main()
