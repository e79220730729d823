#!/usr/bin/env python3
"""Adds 50 files (the generated fixtures and the real samples, taken in turn) in one adding through
the same code as the window, with a uniquely named copy of the encoder for the probe, and prints
the real time each file added to the whole, from the row before to its own: for audio files (no
picture, so the encoder probe measures them), for video files (the media information component
alone), and for files no one could read; the whole adding; and the component's own time. Then
adds the audio files alone in one adding, with one probe at a time and with the usual probes in
flight, and prints the time a file of each.

Targets: adding at most 30 ms a file (audio files alone with the usual probes in flight, and the
median of video files); the component's analysis under 20 ms median a file.

Usage: bench/intake_add_files.py [--build build] [--samples ../shared/samples] [--count 50]
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
USUAL_PROBES_IN_FLIGHT = 2  # the adding's default
COMPONENT_TARGET_MS = 20.0
ADDING_TARGET_MS = 30.0


def input_files(fixtures, samples, count):
    files = []
    for folder in (fixtures, samples):
        if os.path.isdir(folder):
            files += sorted(os.path.join(folder, name) for name in os.listdir(folder)
                            if not name.startswith(".") and os.path.isfile(os.path.join(folder, name)))
    if not files:
        sys.exit("no input files: build the fixtures first (ctest -R vtrans_make_fixtures)")
    return [files[i % len(files)] for i in range(count)]


def figures(values):
    return "median %7.2f  mean %7.2f  max %7.2f" % (statistics.median(values), statistics.mean(values),
                                                    max(values))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--samples", default=os.path.join(HERE, "..", "..", "shared", "samples"))
    parser.add_argument("--count", type=int, default=50)
    args = parser.parse_args()

    subprocess.run(["cmake", "--build", args.build, "--target", "intake_bench", "vtrans"], check=True,
                   stdout=subprocess.DEVNULL)
    bench = os.path.join(args.build, "bin", "intake_bench")
    paths = input_files(os.path.join(args.build, "fixtures"), args.samples, args.count)
    with tempfile.TemporaryDirectory(prefix="reelvane-intake-bench-") as program:
        encoder = "vtrans"
        shutil.copy2(os.path.join(args.build, "bin", "vtrans"), os.path.join(program, encoder))

        def add(probes, files):
            run = subprocess.run([bench, program + "/", encoder, str(probes)] + files, capture_output=True,
                                 text=True, check=True)
            rows = [json.loads(line) for line in run.stdout.splitlines()]
            return rows, rows.pop()

        results, whole = add(USUAL_PROBES_IN_FLIGHT, paths)
        whole_one_at_a_time = add(1, paths)[1]
        audio = [r["file"] for r in results if r["row"][0] == "0 x 0"]
        audio_alone = {probes: add(probes, audio)[1] for probes in (1, USUAL_PROBES_IN_FLIGHT)} if audio else {}

    component = [r["component_ms"] for r in results]
    # The row says which way a file went: no picture means the probe measured it.
    kinds = {"audio files (through the probe)": [r for r in results if r["row"][0] == "0 x 0"],
             "video files (component alone)": [r for r in results if " x " in r["row"][0] and r["row"][0] != "0 x 0"],
             "unreadable (both modes tried)": [r for r in results if " x " not in r["row"][0]]}

    print("%d rows: %s" % (len(results), ", ".join("%d %s" % (len(rs), kind) for kind, rs in kinds.items())))
    print("real time per file, ms:")
    for kind, rs in kinds.items():
        if rs:
            print("  %-34s %s" % (kind, figures([r["total_ms"] for r in rs])))
    print("  %-34s %s" % ("all files", figures([r["total_ms"] for r in results])))
    print("  %-34s %s" % ("component analysis", figures(component)))
    for probes, adding in ((1, whole_one_at_a_time), (USUAL_PROBES_IN_FLIGHT, whole)):
        print("whole adding, %d probe(s) in flight: %.0f ms for %d files, %.2f ms a file" % (
            probes, adding["adding_ms"], adding["files"], adding["adding_ms"] / adding["files"]))
    per_audio_file = {}
    for probes, alone in audio_alone.items():
        per_audio_file[probes] = alone["adding_ms"] / alone["files"]
        print("audio files alone, %d probe(s) in flight: %.0f ms for %d files, %.2f ms a file" % (
            probes, alone["adding_ms"], alone["files"], per_audio_file[probes]))
    if per_audio_file:
        ratio = per_audio_file[USUAL_PROBES_IN_FLIGHT] / ADDING_TARGET_MS
        print("audio files alone a file / target (%.0f ms): %.2f  %s (one probe at a time: %.2f)" % (
            ADDING_TARGET_MS, ratio, "met" if ratio <= 1 else "NOT met", per_audio_file[1] / ADDING_TARGET_MS))
    video = kinds["video files (component alone)"]
    if video:
        ratio = statistics.median(r["total_ms"] for r in video) / ADDING_TARGET_MS
        print("video files median / target (%.0f ms): %.2f  %s" % (ADDING_TARGET_MS, ratio,
                                                                 "met" if ratio <= 1 else "NOT met"))
    ratio = statistics.median(component) / COMPONENT_TARGET_MS
    print("component median / target (%.0f ms): %.2f  %s" % (COMPONENT_TARGET_MS, ratio,
                                                            "met" if ratio < 1 else "NOT met"))


if __name__ == "__main__":
    main()
