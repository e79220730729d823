"""Every stage of a conversion runs on a thread of its own. Whatever ends a run early (an input
cut off inside a packet, a disk that fills up, a track that stops long before the other, a
signal) it ends by itself and soon, with the outcome a user had before the stages got their
threads: a converted file, or an error text and no output."""

import os
import re
import resource
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from formats import command_line  # noqa: E402
from harness import (EncoderTest, HANG_LIMIT, TIME_SCALE, duration_of, fixture,  # noqa: E402
                     read_until_progress, run_command, split_command, streams)

DIVX = "AVI - DivX Video (*.avi)"
AVI = "AVI - Audio Video Interleave (*.avi)"
WAV = "WAV - Waveform Audio (*.wav)"
LONG_SOURCE = "rv20_640x480_10s.rm"
# Seconds of pictures and of sound in the fixtures whose tracks end far apart.
SOURCE_TRACKS = {"short_video.rm": (2.0, 12.0), "short_audio.rm": (12.0, 2.0)}   # 10 s: several megabytes of output as AVI or WAV


def no_core_file():
    # A process ended by SIGSEGV would leave a core file in the test's folder.
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


class StagesEndTest(EncoderTest):
    def test_an_input_cut_inside_a_packet(self):
        source = fixture("cut_mid_packet.rm")   # 3/5 of the 2 s clip, ending inside a picture
        out = self.out("direct.avi")
        run = run_command(command_line(DIVX, source, out))
        self.assertFailedCleanly(run, out)
        self.assertIn("damaged input", run.text, run.describe())
        self.assertFalse(os.path.exists(out), "a failed run left its output")

        out = self.out("tolerant.avi")
        info = self.assertConverted(run_command(command_line(DIVX, source, out, tolerant=True)),
                                    out)
        self.assertEqual(len(streams(info, "video")), 1)
        self.assertAlmostEqual(duration_of(info), 1.2, delta=0.4)

    def test_a_disk_that_fills_up_halfway_fails_without_output(self):
        # The limit lets the header and the first packets through, never the whole file.
        cases = [("video direct", AVI, False), ("video tolerant", AVI, True),
                 ("sound only", WAV, False)]
        for label, fmt, tolerant in cases:
            with self.subTest(label):
                out = self.out(f"{label}.{'wav' if fmt == WAV else 'avi'}")
                run = run_command(command_line(fmt, fixture(LONG_SOURCE), out, tolerant=tolerant,
                                               vsize="Original Video Size", row="640 x 480"),
                                  file_size_limit=300_000)
                self.assertFailedCleanly(run, out)
                self.assertEqual(run.returncode, 1, run.describe())
                self.assertIn("error: cannot write the output", run.text, run.describe())
                self.assertFalse(os.path.exists(out), "a failed run left its output")

    def test_a_track_that_ends_long_before_the_other(self):
        # (fixture, seconds of pictures in the output, seconds of sound): a picture stays on
        # screen while the sound goes on; sound that stops early is not stretched.
        cases = [("short_video.rm", 12.0, 12.0), ("short_audio.rm", 12.0, 2.0)]
        for name, video_seconds, audio_seconds in cases:
            for tolerant in (False, True):
                with self.subTest(name, tolerant=tolerant):
                    out = self.out(f"{name}-{tolerant}.avi")
                    run = run_command(command_line(DIVX, fixture(name), out, tolerant=tolerant))
                    info = self.assertConverted(run, out)
                    video, audio = streams(info, "video")[0], streams(info, "audio")[0]
                    self.assertAlmostEqual(float(video["duration"]), video_seconds, delta=0.3)
                    self.assertAlmostEqual(int(video["nb_frames"]), video_seconds * 25, delta=3)
                    self.assertAlmostEqual(float(audio["duration"]), audio_seconds, delta=0.3)
                    # What it read of each track, as the fixture was made: the output check holds the
                    # output against this, not against the longer track alone.
                    read = re.search(r"Source read: picture ([\d.]+) s, sound ([\d.]+) s\r\n", run.text)
                    self.assertIsNotNone(read, run.describe())
                    self.assertAlmostEqual(float(read[1]), SOURCE_TRACKS[name][0], delta=0.1)
                    self.assertAlmostEqual(float(read[2]), SOURCE_TRACKS[name][1], delta=0.1)

    def test_sigint_and_sigterm_end_a_conversion_within_half_a_second(self):
        # A fault's signal sent from outside is an interruption too, not unreadable data.
        for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGSEGV):
            with self.subTest(signal=sig.name):
                out = self.out(f"{sig.name}.avi")
                # H.264 at full size keeps every stage busy for several seconds.
                argv = split_command(command_line(AVI, fixture(LONG_SOURCE), out, vcodec="H264",
                                                  vsize="Original Video Size", row="640 x 480"))
                proc = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL, preexec_fn=no_core_file)
                try:
                    seen = read_until_progress(proc.stdout.fileno())
                    self.assertIn(b"frame=", seen, "the conversion never got going")
                    self.assertIsNone(proc.poll(), "the conversion ended before the signal")
                    sent = time.monotonic()
                    proc.send_signal(sig)
                    rest = proc.stdout.read()
                    proc.wait(timeout=HANG_LIMIT)
                    took = time.monotonic() - sent
                finally:
                    if proc.poll() is None:
                        proc.kill()
                        proc.wait()
                    proc.stdout.close()
                text = (seen + rest).decode("latin-1")
                self.assertLessEqual(took, 0.5 * TIME_SCALE,
                                     f"ended {took:.2f} s after {sig.name}")
                self.assertEqual(proc.returncode, -sig, text[-500:])
                self.assertIn(f"error: the conversion was interrupted by signal {int(sig)}", text)
                self.assertNotRegex(text, r"(Thread|Address)Sanitizer")
                self.assertFalse(os.path.exists(out), "an interrupted run left its output")

    def test_a_conversion_whose_reader_has_gone_ends_without_output(self):
        # The program reading the progress was killed: the next progress line finds the pipe
        # closed, and the encoder must not go on converting for nobody.
        out = self.out("orphan.avi")
        # Four times the picture keeps the run going for seconds after its first progress line.
        argv = split_command(command_line(AVI, fixture(LONG_SOURCE), out, vcodec="H264",
                                          VideoSize=" -s 1920x1440"))
        reader, writer = os.pipe()
        proc = subprocess.Popen(argv, stdout=writer, stderr=writer, stdin=subprocess.DEVNULL)
        os.close(writer)
        try:
            seen = read_until_progress(reader)
            self.assertIn(b"frame=", seen, "the conversion never got going")
            self.assertIsNone(proc.poll(), "the conversion ended before its reader went")
            gone = time.monotonic()
            os.close(reader)
            reader = None
            proc.wait(timeout=HANG_LIMIT)
            took = time.monotonic() - gone
        finally:
            if reader is not None:
                os.close(reader)
            if proc.poll() is None:
                proc.kill()
                proc.wait()
        # A progress line is due every half second; the stages then wind down, which on two busy
        # cores takes up to a second or so more. The whole run takes about 8 s there, and a run
        # that went on would end with 0 and leave its output.
        self.assertLessEqual(took, 3.0 * TIME_SCALE, f"ended {took:.2f} s after its reader")
        self.assertEqual(proc.returncode, 1)
        self.assertFalse(os.path.exists(out), "an orphaned run left its output")
        self.assertTrue(os.path.exists(fixture(LONG_SOURCE)))


if __name__ == "__main__":
    unittest.main()
