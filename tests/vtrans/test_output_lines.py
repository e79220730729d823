"""What the encoder prints with -@: the lines the window program's runner and probe parse, their
size and rate, and that no user-controlled text ever appears in them."""

import os
import re
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from formats import command_line  # noqa: E402
from harness import (DURATION, EncoderTest, MARKER, READ_SIZE, TIME_SCALE, VIDEO,  # noqa: E402
                     duration_seconds, fixture, probe_command, run_command)

DIVX = "AVI - DivX Video (*.avi)"
MP3 = "MP3 - Mpeg Layer3 Audio (*.mp3)"
AVI = "AVI - Audio Video Interleave (*.avi)"

PROGRESS = re.compile(r"^frame=(\d+) .*size=(\d+)kB time=(\d+(?:\.\d+)?) ")
AUDIO_PROGRESS = re.compile(r"size=(\d+)kB time=(\d+(?:\.\d+)?) ")


class OutputLinesTest(EncoderTest):
    def marked_copy(self, name):
        """The fixture under a name that carries the marker, with a blank in it."""
        path = self.out(f"{MARKER} clip {name}")
        shutil.copyfile(fixture(name), path)
        return path

    def assertNoUserText(self, run):
        self.assertNotIn(MARKER.lower(), run.text.lower(),
                         "a path, file name or tag was printed\n" + run.describe())

    def test_conversion_lines(self):
        source = self.marked_copy("rv10_320x240.rm")   # its title tag carries the marker too
        out = self.out(f"{MARKER} out.avi")
        run = run_command(command_line(DIVX, source, out))
        self.assertConverted(run, out)
        self.assertNoUserText(run)
        text = run.text
        self.assertTrue(text.startswith("Input #0,"), run.describe())

        duration = DURATION.search(text)
        self.assertIsNotNone(duration, "no Duration line\n" + run.describe())
        self.assertAlmostEqual(duration_seconds(duration), 2.0, delta=0.1)
        video = VIDEO.search(text)
        self.assertIsNotNone(video, "no 'Video: <codec>, <W>x<H>, <rate> fps'\n"
                             + run.describe())
        self.assertEqual((int(video.group(2)), int(video.group(3))), (320, 240))
        self.assertAlmostEqual(float(video.group(4)), 25.0, delta=0.01)

        first_report = text.find("frame=")
        self.assertGreater(first_report, 0, "no progress report\n" + run.describe())
        self.assertLessEqual(len(text[:first_report].encode("latin-1")), READ_SIZE,
                             "the description does not fit one read\n" + run.describe())

        reports = [line for _, line in run.progress_reports()]
        self.assertTrue(reports, "no progress report ends in CR LF\n" + run.describe())
        # Every report is a line of its own, ended by CR LF.
        self.assertEqual(len(reports), text.count("frame="), run.describe())
        frames, times = [], []
        for line in reports:
            match = PROGRESS.search(line)
            self.assertIsNotNone(match, f"malformed report {line!r}")
            self.assertEqual(line.count("time"), 1, f"'time' twice in {line!r}")
            self.assertNotIn("\r", line)
            self.assertNotIn("\n", line)
            frames.append(int(match.group(1)))
            times.append(float(match.group(3)))
        self.assertEqual(frames, sorted(frames), "frame counts go back")
        self.assertEqual(times, sorted(times), "times go back")
        self.assertAlmostEqual(times[-1], 2.0, delta=0.3)
        self.assertAlmostEqual(frames[-1], 50, delta=2)

    def test_error_words_in_file_names_do_not_fail_a_good_run(self):
        # Were names echoed, the window program would take these for error texts.
        source = self.out("failed error: Unknown format.rm")
        shutil.copyfile(fixture("rv10_320x240.rm"), source)
        out = self.out("Unsupported codec failed.mp3")
        run = run_command(command_line(MP3, source, out))
        self.assertConverted(run, out)

    def test_audio_only_output_reports_without_frames(self):
        out = self.out("tone.mp3")
        run = run_command(command_line(MP3, fixture("rv10_320x240.rm"), out))
        self.assertConverted(run, out)
        self.assertNotIn("frame=", run.text)
        reports = [line for _, line in run.progress_reports()]
        self.assertTrue(reports and all(AUDIO_PROGRESS.search(l) for l in reports),
                        run.describe())

    def test_reports_come_at_most_twice_a_second(self):
        # A slow codec on a 10 s 640 x 480 source keeps the encoder busy for a few seconds.
        out = self.out("long.avi")
        run = run_command(command_line(AVI, fixture("rv20_640x480_10s.rm"), out,
                                       vcodec="H264", vsize="Original Video Size",
                                       row="640 x 480"), timeout=120)
        self.assertConverted(run, out)
        arrivals = [t for t, _ in run.progress_reports()]
        if run.elapsed < 2.0:
            self.skipTest(f"conversion took {run.elapsed:.1f} s, too short to measure a rate")
        self.assertGreaterEqual(len(arrivals), 2, run.describe())
        # The last report may follow the one before at once.
        gaps = [b - a for a, b in zip(arrivals, arrivals[1:-1])]
        self.assertTrue(all(g >= 0.4 for g in gaps),
                        f"reports closer than half a second: {[round(g, 2) for g in gaps]}")

    def test_probe_describes_the_input_and_ends_by_itself(self):
        # (fixture, size or None for audio, rate)
        cases = [("rv10_320x240.rm", (320, 240), 25.0), ("rv20_640x360.rm", (640, 360), 25.0),
                 ("clip.mov", (320, 240), 25.0), ("audio_ac3.ra", None, None)]
        for name, size, rate in cases:
            for tolerant in (False, True):
                with self.subTest(name, tolerant=tolerant):
                    run = run_command(probe_command(self.marked_copy(name), tolerant))
                    self.assertEndedBySelf(run)
                    self.assertLess(run.elapsed, 1.0 * TIME_SCALE,
                                    "the probe did not end within a second")
                    self.assertNoUserText(run)
                    text = run.text
                    self.assertTrue(text.startswith("Input #0,"), run.describe())
                    duration = DURATION.search(text)
                    self.assertIsNotNone(duration, run.describe())
                    self.assertLessEqual(len(text[:duration.end()].encode("latin-1")),
                                         READ_SIZE)
                    video = VIDEO.search(text)
                    if size is None:
                        self.assertNotIn("Video:", text)
                        continue
                    self.assertIsNotNone(video, run.describe())
                    self.assertLessEqual(len(text[:video.end()].encode("latin-1")), READ_SIZE,
                                         "the video line lies beyond the first read")
                    self.assertEqual((int(video.group(2)), int(video.group(3))), size)
                    self.assertAlmostEqual(float(video.group(4)), rate, delta=0.01)


if __name__ == "__main__":
    unittest.main()
