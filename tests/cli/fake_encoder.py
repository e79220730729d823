#!/usr/bin/env python3
"""Stands in for the encoder when a test needs to control how long a job runs. Its behaviour comes
from the source's file name: "quick" ends after a moment with a written output, anything else
writes its output and then reports progress slowly for a long time. Every start is noted in
"starts" beside it."""

import os
import sys
import time
import wave


def say(line):
    os.write(1, (line + "\r\n").encode())


args = sys.argv[1:]
# Each start is noted beside the program, for tests that count them; a folder that this user may
# not write into notes nothing.
try:
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "starts"), "a") as starts:
        starts.write(" ".join(args) + "\n")
except OSError:
    pass
source = args[args.index("-i") + 1] if "-i" in args else ""
output = args[-1] if len(args) > 2 and args[-1] != source else None
say("Input #0, rm, from 'x':")
say("  Duration: 00:01:40.00, start: 0.000000, bitrate: 700 kb/s")
say("    Stream #0:0: Video: rv10, 320x240, 25 fps")
if output is None:
    sys.exit(0)   # the probe's question
# A whole second of silence, as long as the test's source: the output check reads it back.
with wave.open(output, "wb") as written:
    written.setnchannels(1)
    written.setsampwidth(2)
    written.setframerate(8000)
    written.writeframes(b"\0" * 16000)
steps = 2 if "quick" in os.path.basename(source) else 100000
for step in range(1, steps + 1):
    time.sleep(0.1)
    say(f"frame={step * 10} fps=100 q=2.0 size={step * 4}kB time={step * 0.1:.2f} bitrate=300.0kbits/s")
