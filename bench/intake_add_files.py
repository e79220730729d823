#!/usr/bin/env python3
"""Adds 50 files (the generated fixtures and the real samples, taken in turn) through the same
adding code as the window, with a uniquely named copy of the encoder for the probe, and prints
the time each file took beyond the adding's fixed waits (100 ms before and after each file, 500 ms
before every read of the probe), and the media information component's own time.

Target: the component's analysis under 20 ms median a file.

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
COMPONENT_TARGET_MS = 20.0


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

    bench = os.path.join(args.build, "bin", "intake_bench")
    paths = input_files(os.path.join(args.build, "fixtures"), args.samples, args.count)
    with tempfile.TemporaryDirectory(prefix="reelvane-intake-bench-") as program:
        encoder = "vtrans-bench-%d" % os.getpid()
        shutil.copy2(os.path.join(args.build, "bin", "vtrans"), os.path.join(program, encoder))
        run = subprocess.run([bench, program + "/", encoder] + paths, capture_output=True, text=True, check=True)
    results = [json.loads(line) for line in run.stdout.splitlines()]

    component = [r["component_ms"] for r in results]
    beyond = [r["total_ms"] - r["waits_ms"] for r in results]
    probed = [r["total_ms"] - r["waits_ms"] for r in results if r["waits_ms"] > 300]
    direct = [r["total_ms"] - r["waits_ms"] for r in results if r["waits_ms"] <= 300]
    waits = [r["waits_ms"] for r in results]

    print("%d files (%d by the component alone, %d through the encoder probe)" % (len(results), len(direct),
                                                                                   len(probed)))
    print("time per file, ms:")
    print("  component analysis          %s" % figures(component))
    print("  beyond the fixed waits      %s" % figures(beyond))
    if direct:
        print("    component alone           %s" % figures(direct))
    if probed:
        print("    with the encoder probe    %s" % figures(probed))
    print("  fixed waits                 %s" % figures(waits))
    ratio = statistics.median(component) / COMPONENT_TARGET_MS
    print("component median / target (%.0f ms): %.2f  %s" % (COMPONENT_TARGET_MS, ratio,
                                                            "met" if ratio < 1 else "NOT met"))


if __name__ == "__main__":
    main()
