#!/usr/bin/env python3
"""The window program converting a collection of 200 files (copies of the real samples and of the
generated fixtures, audio and video mixed) at one and at two jobs at a time, against the sum of
the bare encoder runs of the same jobs. For each format (MP3, then MP4 AVC), in one run:
  - the files are added once through the window, as when named on the command line (the adding's
    seconds are printed on their own and are part of both totals);
  - the batch converts at 1 and at 2 jobs at a time, each until "All Conversion Jobs Done!";
  - the same encoder calls (the console program's dry run prints them; they are the window's,
    a test keeps the two alike) run bare, one after another, and are summed;
  - the same calls run bare two at a time, as a runner with no window and no pause would: how far
    two cores take this encoder at all, since one run alone already uses a part of the second.
Prints each figure and its ratio to the bare sum. Target: MP3 at 2 jobs at a time at most 0.6 of
the bare sum for the conversion; MP4 AVC only reported (x264 uses both cores by itself).

Usage: taskset -c 2,3 bench/window_parallel.py [--build build] [--samples ../shared/samples] [--count 200]
Needs a build with its fixtures (bash scripts/test). Pin it to two cores to stand for CI's machine.
"""

import argparse
from concurrent.futures import ThreadPoolExecutor
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE_NAMES = ("exiftool_Real.ra", "exiftool_Real.rm", "filetype_realmedia-audio.rm", "filetype_realmedia-video.rm",
                "grins_Grachten.ra", "jaudiotagger_test01.ra", "jaudiotagger_test05.rm", "mimetype_rmvb_full.rmvb")
FIXTURE_NAMES = ("audio_ac3.ra", "audio_mono.ra", "ra144.ra", "short_audio.rm", "rv10_320x240.rm", "rv20_640x360.rm",
                 "rv10_320x240_1s.rm", "rv20_640x480_10s.rm", "pictures_and_sound.rm", "clip.mov",
                 "sine_quarter.wav", "short_video.rm", "mpeg4_clean.avi")
FORMATS = (("MP3 - Mpeg Layer3 Audio (*.mp3)", "mp3", 0.6), ("MP4 - MPEG4 AVC Video (*.mp4)", "avc", None))
ENCODER_NAME = "rvBenchVtrans"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--samples", default=os.path.join(HERE, "..", "..", "shared", "samples"))
    parser.add_argument("--count", type=int, default=200)
    parser.add_argument("--formats", default="mp3,avc", help="which of mp3,avc to run")
    parser.add_argument("--jobs", default="1,2", help="the jobs at a time to convert at (2 is needed for the target)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    subprocess.run(["cmake", "--build", build, "--target", "window_batch", "vtrans", "reelvane-cli"], check=True,
                   stdout=subprocess.DEVNULL)
    harness = os.path.join(build, "bench", "window_batch")
    if not os.path.exists(harness):
        harness = os.path.join(build, "bin", "window_batch")
    cli = os.path.join(build, "bin", "reelvane-cli")
    vtrans = os.path.join(build, "bin", "vtrans")
    sources = [os.path.join(args.samples, n) for n in SAMPLE_NAMES] + \
              [os.path.join(build, "fixtures", n) for n in FIXTURE_NAMES]
    missing = [s for s in sources + [harness, cli, vtrans] if not os.path.exists(s)]
    if missing:
        sys.exit("missing: " + ", ".join(missing) + " (build with its fixtures first: bash scripts/test)")

    work = tempfile.mkdtemp(prefix="reelvane-window-bench-")
    program = os.path.join(work, "program")
    os.makedirs(program)
    shutil.copyfile(vtrans, os.path.join(program, "vtrans"))   # the required file the window looks for
    shutil.copy2(vtrans, os.path.join(program, ENCODER_NAME))
    inputs = os.path.join(work, "in")
    os.makedirs(inputs)
    files = []
    for n in range(args.count):
        source = sources[n % len(sources)]
        copy = os.path.join(inputs, f"{n:03d} {os.path.basename(source)}")
        shutil.copyfile(source, copy)
        files.append(copy)
    print(f"{len(files)} files, {sum(os.path.getsize(f) for f in files) / 1e6:.1f} MB; cpus {sorted(os.sched_getaffinity(0))}; "
          f"load {os.getloadavg()[0]:.2f}", flush=True)

    wanted = args.formats.split(",")
    for name, short, target in FORMATS:
        if short not in wanted:
            continue
        out = os.path.join(work, "out-" + short)
        planned = subprocess.run([cli, "-f", short, "--dry-run", "--json", "-o", os.path.join(out, "bare")] + files,
                                 capture_output=True, text=True)
        calls = [json.loads(line)["command"] for line in planned.stdout.splitlines() if line.startswith("{")]
        calls = [c for c in calls if c]
        print(f"{name}: {len(calls)} calls planned; running them bare", flush=True)
        os.makedirs(os.path.join(out, "bare"), exist_ok=True)
        bare = 0.0
        for call in calls:
            start = time.monotonic()
            subprocess.run(call, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            bare += time.monotonic() - start

        pairDir = os.path.join(out, "bare-two")
        os.makedirs(pairDir)
        start = time.monotonic()
        with ThreadPoolExecutor(2) as pool:
            list(pool.map(lambda call: subprocess.run(call[:-1] + [os.path.join(pairDir, os.path.basename(call[-1]))],
                                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL), calls))
        bareTwo = time.monotonic() - start

        print(f"bare sum {bare:.1f} s; now the window", flush=True)
        done = subprocess.run([harness, program, ENCODER_NAME, out, name, args.jobs] + files, capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit("window_batch failed:\n" + done.stdout + done.stderr)
        figures = json.loads(done.stdout.strip().splitlines()[-1])
        adding = figures["adding_seconds"]
        print(f"\n{name}: {len(calls)} bare calls, bare sum {bare:.1f} s; adding {figures['rows']} rows {adding:.1f} s "
              f"({adding / max(1, figures['rows']) * 1000:.0f} ms a file)")
        print(f"  bare calls two at a time, no window: {bareTwo:.1f} s = {bareTwo / bare:.3f} of the bare sum")
        for jobs, run in figures["runs"].items():
            seconds = run["seconds"]
            print(f"  jobs at a time {jobs}: conversion {seconds:.1f} s = {seconds / bare:.3f} of the bare sum; "
                  f"adding + conversion {adding + seconds:.1f} s = {(adding + seconds) / bare:.3f}; "
                  f"{run['done']} of {figures['rows']} Done")
        if target is not None and "2" in figures["runs"]:
            ratio = figures["runs"]["2"]["seconds"] / bare
            print(f"  target: conversion at 2 jobs at a time at most {target} of the bare sum: "
                  f"{'met' if ratio <= target else 'NOT met'} ({ratio:.3f})")
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
