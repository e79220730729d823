#!/usr/bin/env python3
"""reelvane-cli against bare vtrans: a batch of the real audio samples and the generated fixtures
converted to MP3 by `reelvane-cli --jobs 1` and `--jobs 2`, and by the same encoder calls run bare,
one and two at a time, each round in one run, in turn. Prints the median times, the ratio of two
at a time over one at a time for both (target: the CLI's ratio within 0.05 of the bare encoder's,
about 0.55 on two idle cores), and the CLI's time per job beyond the encoder's own runs (target:
at most 0.1 s a job), with the load average beside them.

Usage: bench/cli_parallel.py [--build build] [--samples ../shared/samples] [--reps 3]
Needs a build with its fixtures (bash scripts/test). Run it on an otherwise idle machine.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE_NAMES = ("jaudiotagger_test05.rm", "jaudiotagger_test01.ra", "filetype_realmedia-audio.rm",
                "filetype_realmedia-video.rm", "mimetype_rmvb_full.rmvb")
FIXTURE_NAMES = ("audio_ac3.ra", "rv20_640x480_10s.rm", "rv10_320x240_1s.rm", "short_audio.rm")


def bare_call(vtrans, source, output):
    # The MP3 format's call with the window's defaults, as the command builder writes it for a
    # RealMedia source (read in the tolerant input mode first).
    return [vtrans, "-@", "-y", "-i", "DS:\\\\" + source, "-id3v1", "-id3v2", "-acodec", "mp3", "-ab", "192",
            "-ar", "48000", "-ac", "2 (stereo)", output]


def timed(action):
    start = time.monotonic()
    action()
    return time.monotonic() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--samples", default=os.path.join(HERE, "..", "..", "shared", "samples"))
    parser.add_argument("--reps", type=int, default=3)
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    cli = os.path.join(args.build, "bin", "reelvane-cli")
    vtrans = os.path.join(args.build, "bin", "vtrans")
    sources = [os.path.join(args.samples, n) for n in SAMPLE_NAMES] + \
              [os.path.join(args.build, "fixtures", n) for n in FIXTURE_NAMES]
    missing = [s for s in sources + [cli, vtrans] if not os.path.exists(s)]
    if missing:
        sys.exit("missing: " + ", ".join(missing) + " (build with its fixtures first: bash scripts/test)")

    work = tempfile.mkdtemp(prefix="reelvane-cli-bench-")
    inputs = os.path.join(work, "in")
    os.makedirs(inputs)
    files = []
    for n, source in enumerate(sources):
        copy = os.path.join(inputs, f"{n:02d} {os.path.basename(source)}")
        shutil.copyfile(source, copy)
        files.append(copy)

    def fresh(name):
        folder = os.path.join(work, name)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        return folder

    def run_cli(jobs):
        out = fresh(f"cli{jobs}")
        done = subprocess.run([cli, "-f", "mp3", "--jobs", str(jobs), "--json", "-o", out] + files,
                              capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit("reelvane-cli failed:\n" + done.stdout + done.stderr)

    def run_bare(at_a_time):
        out = fresh(f"bare{at_a_time}")

        def one(source):
            name = os.path.splitext(os.path.basename(source))[0] + ".mp3"
            subprocess.run(bare_call(vtrans, source, os.path.join(out, name)), capture_output=True, check=True,
                           cwd=os.path.dirname(vtrans))
        with ThreadPoolExecutor(max_workers=at_a_time) as pool:
            list(pool.map(one, files))

    rounds = {"cli1": [], "cli2": [], "bare1": [], "bare2": []}
    for _ in range(args.reps):
        rounds["cli1"].append(timed(lambda: run_cli(1)))
        rounds["cli2"].append(timed(lambda: run_cli(2)))
        rounds["bare1"].append(timed(lambda: run_bare(1)))
        rounds["bare2"].append(timed(lambda: run_bare(2)))
    shutil.rmtree(work, ignore_errors=True)

    median = {name: statistics.median(times) for name, times in rounds.items()}
    cli_ratio = median["cli2"] / median["cli1"]
    bare_ratio = median["bare2"] / median["bare1"]
    per_job = (median["cli1"] - median["bare1"]) / len(files)
    print(f"{len(files)} files to MP3, {args.reps} rounds, load average {os.getloadavg()[0]:.2f} "
          f"{os.getloadavg()[1]:.2f} {os.getloadavg()[2]:.2f}")
    for name in ("cli1", "cli2", "bare1", "bare2"):
        print(f"  {name:6s} median {median[name]:7.2f} s   ({', '.join(f'{t:.2f}' for t in rounds[name])})")
    print(f"ratio two at a time / one at a time: reelvane-cli {cli_ratio:.3f}, bare vtrans {bare_ratio:.3f}, "
          f"difference {cli_ratio - bare_ratio:+.3f} (target within 0.05)")
    print(f"reelvane-cli's time per job beyond the encoder's: {per_job:.3f} s (target at most 0.1 s)")


if __name__ == "__main__":
    main()
