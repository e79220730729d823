"""With -bitexact and encoders whose output does not depend on threads, the encoder writes byte
for byte what the one-loop encoder (every stage on one thread) wrote for the same command.

The one-loop encoder is gone from the tree, so its outputs are kept as SHA-256 sums in
same_bytes_sums.json, made on a machine with the FFmpeg libraries named there from the fixtures
named there. Another library version, or fixtures that came out differently, make other bytes
for reasons that have nothing to do with the encoder's stages: the test is then skipped, and
the sums are made again with the one-loop build (--record, see the bottom of this file).

Each recipe is run twice, so that a stage order that changes from run to run shows even where
the sums cannot be used."""

import hashlib
import json
import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from formats import command_line  # noqa: E402
from harness import EncoderTest, fixture, run_commands  # noqa: E402

SUMS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "same_bytes_sums.json")
LIBRARIES = ("libavutil", "libavcodec", "libavformat", "libavfilter", "libswscale",
             "libswresample")

# (label, format, fixture, output extension, tolerant, QuickTime input, selector changes).
# None of these encoders has threads of its own (wmv2, wmav2, rv10, ac3, msmpeg4, LAME, PCM).
RECIPES = [
    ("wmv direct", "WMV - Windows Media Video (*.wmv)", "rv10_320x240.rm", "wmv", False, False,
     {}),
    # Frame-threaded MPEG-4 decoding and AAC, through the tolerant mode.
    ("wmv from mov tolerant", "WMV - Windows Media Video (*.wmv)", "clip.mov", "wmv", True,
     True, {}),
    # Scaling 640x360 to 320x240, 48 kHz resampled to 44.1 kHz.
    ("rm scaled", "RM - Real Video (*.rm)", "rv20_640x360.rm", "rm", False, False, {}),
    # Dropping pictures (25 to 15 fps) and a gain.
    ("asf 15 fps louder", "ASF - Advance Streaming Format (*.asf)", "rv10_320x240.rm", "asf",
     False, False, {"framerate": "15 fps", "volume": "75"}),
    ("mp3 through ram", "MP3 - Mpeg Layer3 Audio (*.mp3)", "local_path.ram", "mp3", False,
     False, {}),
    ("wav from ra", "WAV - Waveform Audio (*.wav)", "audio_ac3.ra", "wav", False, False, {}),
]


def library_versions():
    done = subprocess.run(["ffprobe", "-version"], capture_output=True, text=True, timeout=30)
    found = dict(re.findall(r"^(lib\w+)\s+(\d+\.\s*\d+\.\s*\d+)", done.stdout, re.M))
    return {lib: found.get(lib, "").replace(" ", "") for lib in LIBRARIES}


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def recipe_command(recipe, output):
    _, fmt, source, _, tolerant, quicktime, changes = recipe
    text = command_line(fmt, fixture(source), output, tolerant=tolerant, quicktime=quicktime,
                        **changes)
    return text.replace(" -@ -y ", " -@ -y -bitexact ", 1)


def source_files(recipe):
    """The media a recipe reads (a .ram list names the 2 s RV10 clip)."""
    return ["rv10_320x240.rm" if recipe[2].endswith(".ram") else recipe[2]]


class SameBytesTest(EncoderTest):
    def convert_all(self, tag):
        outs = [self.out(f"{tag}-{n}.{r[3]}") for n, r in enumerate(RECIPES)]
        runs = run_commands([recipe_command(r, o) for r, o in zip(RECIPES, outs)])
        for recipe, out, run in zip(RECIPES, outs, runs):
            with self.subTest(recipe[0], run=tag):
                self.assertConverted(run, out)
        return [sha256(o) if os.path.isfile(o) else None for o in outs]

    def test_outputs_match_the_one_loop_encoder(self):
        first = self.convert_all("a")
        second = self.convert_all("b")
        for recipe, a, b in zip(RECIPES, first, second):
            with self.subTest(recipe[0], check="same bytes twice"):
                self.assertEqual(a, b, "two runs of one command wrote different bytes")

        with open(SUMS) as f:
            recorded = json.load(f)
        if recorded["libraries"] != library_versions():
            self.skipTest(f"sums made with {recorded['libraries']}, "
                          f"these libraries are {library_versions()}")
        for name, digest in recorded["fixtures"].items():
            if sha256(fixture(name)) != digest:
                self.skipTest(f"fixture {name} differs from the one the sums were made from")
        for recipe, digest in zip(RECIPES, first):
            with self.subTest(recipe[0], check="one-loop sum"):
                self.assertEqual(digest, recorded["outputs"][recipe[0]],
                                 "output differs from the one-loop encoder's")


def record(encoder, folder):
    """Writes the sums file from the outputs of `encoder` (the one-loop build)."""
    os.makedirs(folder, exist_ok=True)
    outputs = {}
    for n, recipe in enumerate(RECIPES):
        out = os.path.join(folder, f"record-{n}.{recipe[3]}")
        text = recipe_command(recipe, out).replace(f'"{os.environ["VTRANS"]}"', f'"{encoder}"', 1)
        from harness import run_command
        run = run_command(text)
        if run.returncode != 0 or not os.path.isfile(out):
            sys.exit(f"{recipe[0]} failed:\n{run.describe()}")
        outputs[recipe[0]] = sha256(out)
    fixtures = sorted({name for r in RECIPES for name in source_files(r)})
    data = {"libraries": library_versions(),
            "fixtures": {name: sha256(fixture(name)) for name in fixtures},
            "outputs": outputs}
    with open(SUMS, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    # --record ENCODER FOLDER: VTRANS and FIXTURES set as under CTest.
    if len(sys.argv) == 4 and sys.argv[1] == "--record":
        record(sys.argv[2], sys.argv[3])
    else:
        unittest.main()
