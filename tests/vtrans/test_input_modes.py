"""The ways an input reaches the encoder: directly, through the tolerant "DS:\\" mode, as a
QuickTime file ("-f qt" before -i), and through a .ram list; and what each mode makes of a
damaged file."""

import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from formats import command_line  # noqa: E402
from harness import (EncoderTest, duration_of, ffprobe, fixture, run_command,  # noqa: E402
                     run_commands, streams)

DIVX = "AVI - DivX Video (*.avi)"
MP3 = "MP3 - Mpeg Layer3 Audio (*.mp3)"


class InputModesTest(EncoderTest):
    def assertFullCopy(self, run, out, source):
        info = self.assertConverted(run, out)
        self.assertEqual(len(streams(info, "video")), 1)
        self.assertEqual(len(streams(info, "audio")), 1)
        self.assertAlmostEqual(duration_of(info), duration_of(ffprobe(source)), delta=0.2)

    def damage_reported_then_converted(self, name, fmt, ext):
        """The damaged fixture fails as damage in the direct mode; the probe of what the tolerant
        mode made of it (None when that failed), and its output's path."""
        with self.subTest(name, mode="direct"):
            out = self.out(f"direct-{name}.{ext}")
            run = run_command(command_line(fmt, fixture(name), out))
            self.assertFailedCleanly(run, out)
            # The damage is reported as such, not as a decoder that gave up on the process.
            self.assertIn("damaged input", run.text)
        out = self.out(f"tolerant-{name}.{ext}")
        run = run_command(command_line(fmt, fixture(name), out, tolerant=True))
        return self.assertConverted(run, out), out

    def test_good_inputs_convert_in_every_mode(self):
        # (input operand, reads as, tolerant, QuickTime switch)
        rm, mov = fixture("rv10_320x240.rm"), fixture("clip.mov")
        # A name as users give them: blanks, parentheses, letters beyond ASCII.
        named = self.out("Straße – clip (1).rm")
        shutil.copyfile(rm, named)
        cases = [
            (rm, rm, False, False),
            (rm, rm, True, False),
            (named, rm, False, False),
            (named, rm, True, False),
            (mov, mov, False, True),
            (mov, mov, True, True),
            (fixture("local_path.ram"), rm, False, False),
            (fixture("local_path.ram"), rm, True, False),
            (fixture("file_url.ram"), rm, False, False),
            (fixture("file_url.ram"), rm, True, False),
        ]
        outs = [self.out(f"{n}.avi") for n in range(len(cases))]
        runs = run_commands([command_line(DIVX, operand, out, tolerant=tolerant, quicktime=qt)
                             for (operand, _, tolerant, qt), out in zip(cases, outs)])
        for (operand, source, tolerant, qt), out, run in zip(cases, outs, runs):
            with self.subTest(input=os.path.basename(operand), tolerant=tolerant, qt=qt):
                self.assertFullCopy(run, out, source)

    def test_damaged_input_fails_directly_and_converts_tolerantly(self):
        for name in ("truncated.rm", "corrupt.rm", "corrupt_mpeg4.avi"):
            with self.subTest(name):
                info, _ = self.damage_reported_then_converted(name, DIVX, "avi")
                self.assertEqual(len(streams(info, "video")), 1)
                # What can be read: about half of the truncated file, most of the corrupt one.
                self.assertGreater(duration_of(info), 0.7)

    def test_a_timestamp_jump_is_damage_not_a_gap_to_fill(self):
        # 20 s of sound with timestamps that jump 9000 s ahead at 4.8 s, for one packet, from
        # there on, or for a run of packets before the clock comes back: the direct mode reports
        # damage, the tolerant mode converts all 20 s quickly instead of writing hours of silence
        # or dropping what follows the run.
        for name in ("jump_one_packet.ra", "jump_onward.ra", "jump_and_back.ra"):
            with self.subTest(name):
                info, out = self.damage_reported_then_converted(name, MP3, "mp3")
                self.assertAlmostEqual(duration_of(info), 20.0, delta=0.5)
                self.assertLess(os.path.getsize(out), 1024 * 1024)

    def test_a_timestamp_jump_beside_pictures_is_damage_not_hours_of_pictures(self):
        # 6 s of pictures and sound, one sound packet's or one picture's timestamp 9000 s ahead:
        # the last picture follows the sound when the video stops, and must follow it as it is
        # placed, not as the damaged header says; the rate filter would fill a picture's jump
        # with repeats, and the measured frame rate must not take the jump for the rate.
        for name in ("sound_jump_beside_pictures.rm", "picture_jump.rm"):
            with self.subTest(name):
                info, out = self.damage_reported_then_converted(name, DIVX, "avi")
                self.assertEqual(len(streams(info, "video")), 1)
                self.assertAlmostEqual(duration_of(info), 6.0, delta=0.5)
                self.assertLess(os.path.getsize(out), 2 * os.path.getsize(fixture(name)))

    def test_unreachable_network_entry_fails_with_an_error_text(self):
        # The only entry is a loopback address where nothing listens: refused on this machine.
        for tolerant in (False, True):
            with self.subTest(tolerant=tolerant):
                out = self.out(f"net-{tolerant}.mp3")
                run = run_command(command_line(MP3, fixture("loopback_unreachable.ram"), out,
                                               tolerant=tolerant))
                self.assertFailedCleanly(run, out, opens=False)


if __name__ == "__main__":
    unittest.main()
