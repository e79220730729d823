"""Every audio codec found in RealMedia keeps its whole sound, in every output format and both input
modes: the sound each output holds is as long as what ffmpeg decodes from the same source. Old
files stamp every packet 0, or one time for several frames; the encoder must place the sound by
its samples, not drop all but the first frame's worth.

Codecs: RealAudio 1.0 (14.4) and AAC from the fixtures (ffmpeg's muxer stamps all their packets
0), AC-3, cook and sipr from the real samples when they are beside the checkout. ffmpeg has no
encoder for RealAudio 2.0 (28.8), ATRAC3 or RealAudio Lossless, and the samples hold none."""

import json
import os
import subprocess
import sys
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from formats import FORMATS, command_line  # noqa: E402
from harness import SAMPLES, EncoderTest, fixture, run_commands  # noqa: E402

# (file, where it lies, what it holds)
SOURCES = [
    ("ra144.ra", "fixture", "ra_144 alone, no stated length"),
    ("ra144_beside_pictures.rm", "fixture", "ra_144 beside RealVideo"),
    ("aac_stamped_0.ra", "fixture", "aac alone, no stated length"),
    ("filetype_realmedia-audio.rm", "sample", "ac3 alone, 0.8 s"),
    ("filetype_realmedia-video.rm", "sample", "ac3 beside RealVideo"),
    ("grins_Grachten.ra", "sample", "sipr, 35 s"),
    ("jaudiotagger_test05.rm", "sample", "cook, 3 min"),
]

# CTest runs one source per test (REALAUDIO_SOURCE names it), so that no one test runs for long.
ONLY = os.environ.get("REALAUDIO_SOURCE", "")

# Allowed difference: 1 % of the sound or 0.35 s, whichever is more.
SHARE, SECONDS = 0.01, 0.35


def decoded_sound_seconds(path):
    """The length of the first sound track as ffmpeg's decoders give it: its samples over its rate,
    whatever the container's timestamps say. One ffprobe run gives both: the suite reads some 800
    outputs this way."""
    done = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                           "stream=sample_rate:frame=nb_samples", "-of", "json", path],
                          capture_output=True, text=True, timeout=120)
    found = json.loads(done.stdout or "{}")
    rates = [int(s["sample_rate"]) for s in found.get("streams", [])
             if str(s.get("sample_rate", "")).isdigit()]
    if not rates:
        return 0.0
    return sum(int(f["nb_samples"]) for f in found.get("frames", [])
               if str(f.get("nb_samples", "")).isdigit()) / rates[0]


def source_path(name, where):
    return fixture(name) if where == "fixture" else os.path.join(SAMPLES, name)


class RealAudioCodecsTest(EncoderTest):
    def test_every_codec_keeps_its_whole_sound_in_every_format_and_mode(self):
        sources = [(name, source_path(name, where), what) for name, where, what in SOURCES
                   if (where == "fixture" or os.path.isfile(source_path(name, where)))
                   and ONLY in ("", name)]
        if not sources:
            self.skipTest(f"no {ONLY or 'source'} here (no samples folder at {SAMPLES!r}?)")
        jobs = []  # (source name, what, format, tolerant, output)
        for name, path, what in sources:
            for number, fmt in enumerate(FORMATS):
                for tolerant in (False, True):
                    out = self.out(f"{name}-{number}-{'tolerant' if tolerant else 'direct'}.{fmt.ext}")
                    jobs.append((name, path, what, fmt, tolerant, out))
        runs = run_commands([command_line(fmt, path, out, tolerant=tolerant)
                             for _, path, _, fmt, tolerant, out in jobs])
        expected = {path: decoded_sound_seconds(path) for _, path, _ in sources}
        with ThreadPoolExecutor(max_workers=2) as pool:
            measured = list(pool.map(lambda job: os.path.isfile(job[-1]) and decoded_sound_seconds(job[-1]),
                                     jobs))
        for (name, path, what, fmt, tolerant, out), run, got in zip(jobs, runs, measured):
            with self.subTest(source=f"{name} ({what})", format=fmt.name, tolerant=tolerant):
                self.assertConverted(run, out)
                want = expected[path]
                self.assertGreater(want, 0.5, "ffmpeg decodes no sound from the source")
                self.assertAlmostEqual(got, want, delta=max(want * SHARE, SECONDS),
                                       msg=f"sound of {got:.3f} s, ffmpeg decodes {want:.3f} s")


if __name__ == "__main__":
    unittest.main()
