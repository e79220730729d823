"""Failures are loud and bounded: inputs that cannot be read, codecs that cannot be encoded and
outputs that cannot be written end in an error text, within the time limit, without a crash
and without leaving an empty file."""

import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from formats import command_line  # noqa: E402
from harness import (EncoderTest, HANG_LIMIT, SAMPLES, fixture, probe_command,  # noqa: E402
                     run_command, run_commands)

DIVX = "AVI - DivX Video (*.avi)"
MP3 = "MP3 - Mpeg Layer3 Audio (*.mp3)"
WAV = "WAV - Waveform Audio (*.wav)"


class FailuresTest(EncoderTest):
    def bad_inputs(self):
        """(label, path, whether the input opens: False, or None when either is fine)"""
        cases = [
            ("missing", os.path.join(self.tmp, "no such file.rm"), False),
            ("zero bytes", fixture("zero_bytes.rm"), False),
            ("text named .rm", fixture("text_named.rm"), False),
            ("truncated", fixture("truncated.rm"), None),
            ("corrupt", fixture("corrupt.rm"), None),
        ]
        if os.path.isdir(SAMPLES):
            # Headers without data; an old-style .ra header without audio.
            cases += [("headers only .rm", os.path.join(SAMPLES, "exiftool_Real.rm"), False),
                      ("header only .ra", os.path.join(SAMPLES, "exiftool_Real.ra"), None)]
        return cases

    def test_bad_inputs_fail_cleanly_in_the_direct_mode(self):
        # The corrupt fixture's garbage lies in video packets, which an audio-only output
        # never decodes, so it is judged with a video output only.
        cases = [(label, path, opens, fmt, ext) for label, path, opens in self.bad_inputs()
                 for fmt, ext in ((DIVX, "avi"), (MP3, "mp3"))
                 if not (label == "corrupt" and ext == "mp3")]
        outs = [self.out(f"{n}.{c[4]}") for n, c in enumerate(cases)]
        runs = run_commands([command_line(c[3], c[1], out) for c, out in zip(cases, outs)])
        for (label, _, opens, _, ext), out, run in zip(cases, outs, runs):
            with self.subTest(label, output=ext):
                self.assertFailedCleanly(run, out, opens=opens)

    def test_unreadable_inputs_fail_cleanly_in_the_tolerant_mode_too(self):
        # The damaged media fixtures convert in this mode (see the input mode tests).
        cases = [c for c in self.bad_inputs() if c[0] not in ("truncated", "corrupt")]
        outs = [self.out(f"{n}.avi") for n in range(len(cases))]
        runs = run_commands([command_line(DIVX, path, out, tolerant=True)
                             for (_, path, _), out in zip(cases, outs)])
        for (label, _, opens), out, run in zip(cases, outs, runs):
            with self.subTest(label):
                self.assertFailedCleanly(run, out, opens=opens)

    def test_probe_rejects_inputs_that_cannot_be_opened(self):
        for label, path, opens in self.bad_inputs():
            if opens is not False:
                continue
            for tolerant in (False, True):
                with self.subTest(label, tolerant=tolerant):
                    run = run_command(probe_command(path, tolerant))
                    self.assertFailedCleanly(run, opens=False)

    def test_a_codec_it_cannot_encode_is_unsupported(self):
        cases = [("video", DIVX, "avi", {"vcodec": "NOSUCHCODEC"}),
                 ("audio", WAV, "wav", {"acodec": "nosuchcodec"}),
                 ("audio in video format", DIVX, "avi", {"acodec": "nosuchcodec"})]
        for label, fmt, ext, changes in cases:
            with self.subTest(label):
                out = self.out(f"{label}.{ext}")
                run = run_command(command_line(fmt, fixture("rv10_320x240.rm"), out, **changes))
                self.assertFailedCleanly(run, out)
                self.assertIn("Unsupported codec", run.text, run.describe())

    def test_pictures_without_sound_to_a_format_of_sound_alone_say_so(self):
        # Not damage: the window tells the user the source has no sound. A format with pictures
        # still converts the pictures.
        for tolerant in (False, True):
            with self.subTest(tolerant=tolerant):
                out = self.out(f"no sound {tolerant}.wav")
                run = run_command(command_line(WAV, fixture("no_sound.rm"), out, tolerant=tolerant))
                self.assertFailedCleanly(run, out)
                self.assertIn("error: the input has no sound", run.text, run.describe())
                self.assertFalse(os.path.exists(out))
        out = self.out("no sound.avi")
        self.assertConverted(run_command(command_line(DIVX, fixture("no_sound.rm"), out)), out)

    def test_an_output_that_cannot_be_written_gives_an_error_text(self):
        not_a_folder = self.out("plain file")
        with open(not_a_folder, "w") as f:
            f.write("x")
        cases = [
            ("folder missing", os.path.join(self.tmp, "missing folder", "out.avi")),
            ("parent is a file", os.path.join(not_a_folder, "out.avi")),
            # Not even root may create a file here.
            ("folder not writable", "/proc/vtrans-e2e-out.avi"),
        ]
        for label, out in cases:
            with self.subTest(label):
                run = run_command(command_line(DIVX, fixture("rv10_320x240.rm"), out))
                self.assertFailedCleanly(run, out)
                self.assertFalse(os.path.exists(out))

    def test_a_clip_followed_by_gigabytes_of_nothing_ends_within_the_read_limit(self):
        # A sparse file: no disk space used. Scanning the nothing for pictures or packets takes
        # time in proportion to its size; the run must end by its time limits instead, whatever
        # the file's size, both when the frame rate is measured and when it is given.
        huge = self.out("huge.rm")
        shutil.copyfile(fixture("rv10_320x240_1s.rm"), huge)
        os.truncate(huge, 16 << 30)
        for label, changes in (("measured rate", {}), ("given rate", {"framerate": "25 fps [PAL]"})):
            with self.subTest(label):
                out = self.out(f"huge {label}.avi")
                run = run_command(command_line(DIVX, huge, out, **changes), timeout=2 * HANG_LIMIT)
                self.assertEndedBySelf(run)
                if run.returncode != 0:
                    self.assertFailedCleanly(run, out)
                    self.assertFalse(os.path.exists(out), run.describe())


if __name__ == "__main__":
    unittest.main()
