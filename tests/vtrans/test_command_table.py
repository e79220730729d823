"""The command table that the other tests send to vtrans, held against the worked examples
that the window program must produce, and the argument splitting used to run it."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from formats import FORMATS, command_line  # noqa: E402
from harness import split_command  # noqa: E402

ENCODER = r"C:\Rirarezed\vtrans.exe"
SOURCE = r"C:\Clips\trailer.rm"


class CommandTableTest(unittest.TestCase):
    def test_worked_examples_come_out_character_for_character(self):
        cases = [
            ("AVI - Audio Video Interleave (*.avi)", r"C:\Video Files\trailer.avi",
             r'"C:\Rirarezed\vtrans.exe" -@ -y  -i "DS:\\C:\Clips\trailer.rm" -vcodec "mpeg4"'
             r'  -b "1200"  -acodec "pcm_s16le"  -ab "128" -ar "48000" -ac "2 (stereo)"'
             r' -s 320x240 "C:\Video Files\trailer.avi"'),
            ("Video CD (*.mpg)", r"C:\Video Files\trailer.mpg",
             r'"C:\Rirarezed\vtrans.exe" -@ -y  -i "DS:\\C:\Clips\trailer.rm" -vcodec'
             r' "mpeg1video" -b "1150" -maxrate "1150" -minrate "1150" -bufsize "40"  -r'
             r' "29.97"  -acodec "mp2" -ab "224" -ar "44100" -ac "2 (stereo)" -s 320x240'
             r' -padleft 16 -padright 16 -f vcd  "C:\Video Files\trailer.mpg"'),
        ]
        for name, output, expected in cases:
            with self.subTest(name):
                self.assertEqual(command_line(name, SOURCE, output, tolerant=True,
                                              encoder=ENCODER), expected)

    def test_two_blank_selector_texts_reach_the_values(self):
        line = command_line("RM - Real Video (*.rm)", "/in.rm", "/out.rm", samplerate="8000  Hz")
        args = split_command(line)
        self.assertEqual(args[args.index("-b") + 1], "384 ")
        self.assertEqual(args[args.index("-ar") + 1], "8000 ")

    def test_splitting_keeps_backslashes_and_empty_quotes(self):
        cases = [
            (r'"/x/vtrans" -@ -y  -i "DS:\\/a b/c.rm" "/o.avi"',
             ["/x/vtrans", "-@", "-y", "-i", r"DS:\\/a b/c.rm", "/o.avi"]),
            ('a "" -ar ""  b', ["a", "", "-ar", "", "b"]),
            (' -ac "2 (stereo)"  -vn ', ["-ac", "2 (stereo)", "-vn"]),
            ('x"y z"w', ["xy zw"]),
        ]
        for text, expected in cases:
            with self.subTest(text):
                self.assertEqual(split_command(text), expected)

    def test_every_format_ends_with_its_output_and_has_one_input(self):
        for fmt in FORMATS:
            with self.subTest(fmt.name):
                args = split_command(command_line(fmt, "/in.rm", "/out." + fmt.ext))
                self.assertEqual(args[-1], "/out." + fmt.ext)
                self.assertEqual(args.count("-i"), 1)
                self.assertEqual(args[args.index("-i") + 1], "/in.rm")


if __name__ == "__main__":
    unittest.main()
