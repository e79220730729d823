#!/usr/bin/env python3
"""Damaged media in bulk: every fixture and every real sample, damaged in several ways (cut at
many points, flipped bits, zeroed blocks, another file's header, a valid header over random data),
converted in both input modes. Whatever the damage, each run must end by itself within the time
limit, never by a signal, with no sanitizer report, and a run that fails must leave no output.

    damaged_media.py --vtrans build-asan/bin/vtrans --fixtures build-asan/fixtures \\
                     --samples ../shared/samples [--sample N] [--seed S]

Without --sample every damaged copy runs (a few thousand runs); with it, a fixed-seed choice of N
runs, as the test suite does. Prints the counts and every fault; exits 1 when there is one."""

import argparse
import collections
import os
import random
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness  # noqa: E402
from formats import command_line  # noqa: E402

VIDEO_FORMAT = "AVI - DivX Video (*.avi)"
AUDIO_FORMAT = "MP3 - Mpeg Layer3 Audio (*.mp3)"
# .ram lists are left out: a damaged one could name a host on the network (its reader is fuzzed).
MEDIA_SUFFIXES = (".rm", ".rmvb", ".ra", ".avi", ".mov", ".wav")

CUT_FRACTIONS = (0.002, 0.01, 0.03, 0.07, 0.15, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 0.97, 0.995)
CUT_BYTES = (1, 4, 16, 48, 100, 200, 400, 1000)
FLIPPED_BITS = (1, 8, 64, 512)


def originals(folders):
    """(name, bytes) of every media file in the folders, in a fixed order."""
    found = []
    for folder in folders:
        if not folder or not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if os.path.isfile(path) and name.lower().endswith(MEDIA_SUFFIXES):
                with open(path, "rb") as f:
                    found.append((name, f.read()))
    return found


def header_length(data):
    """How much of a file counts as its header: a twentieth, at least 64 and at most 4096 bytes."""
    return min(len(data), max(64, min(4096, len(data) // 20)))


def damaged_copies(index, name, data, everything, seed):
    """[(label, make)]: the damaged copies of one file, each made on demand by make(); the same
    bytes for the same seed."""
    size = len(data)
    if size == 0:
        return []

    def rng(label):
        return random.Random(f"{seed}:{name}:{label}")

    def cut(length):
        return lambda: data[:length]

    def flipped(label, bits):
        def make():
            r, copy = rng(label), bytearray(data)
            for _ in range(bits):
                copy[r.randrange(size)] ^= 1 << r.randrange(8)
            return bytes(copy)
        return make

    def zeroed(label):
        def make():
            r, copy = rng(label), bytearray(data)
            length = min(size, r.choice((64, 512, 4096, 16384)))
            at = r.randrange(size - length + 1)
            copy[at:at + length] = bytes(length)
            return bytes(copy)
        return make

    def other_header(other):
        head = header_length(other)
        return lambda: other[:head] + data[head:]

    def random_body(label):
        head = header_length(data)
        return lambda: data[:head] + rng(label).randbytes(max(size - head, 4096))

    copies = [(f"cut at {f:.1%}", cut(int(size * f))) for f in CUT_FRACTIONS]
    copies += [(f"cut after {n} bytes", cut(n)) for n in CUT_BYTES if n < size]
    for bits in FLIPPED_BITS:
        copies += [(label, flipped(label, bits))
                   for label in (f"{bits} bits flipped #{k}" for k in range(1, 4))]
    copies += [(label, zeroed(label)) for label in (f"block zeroed #{k}" for k in range(1, 5))]
    others = [other for i, other in enumerate(everything) if i != index and other[1]]
    for other_name, other in rng("headers").sample(others, min(3, len(others))):
        copies.append((f"header of {other_name}", other_header(other)))
    copies += [(label, random_body(label))
               for label in (f"valid header over random data #{k}" for k in range(1, 3))]
    return copies


def all_runs(everything, seed):
    """Every (file, label, make, tolerant) to convert."""
    runs = []
    for index, (name, data) in enumerate(everything):
        for label, make in damaged_copies(index, name, data, everything, seed):
            for tolerant in (False, True):
                runs.append((name, label, make, tolerant))
    return runs


def judge(run, output):
    """The faults of one run: empty when it behaved."""
    faults = []
    if run.timed_out:
        faults.append("did not end within the time limit")
    elif run.returncode < 0:
        faults.append(f"died by signal {-run.returncode}")
    if harness.SANITIZER_REPORT.search(run.text):
        faults.append("sanitizer report")
    failed = run.returncode != 0 or bool(run.error_words())
    # A run this script ended had no chance to clean up.
    if failed and not run.timed_out and os.path.exists(output):
        faults.append("output left after a failure")
    if not failed and not (os.path.isfile(output) and os.path.getsize(output) > 0):
        faults.append("success without an output")
    return ("failed" if failed else "converted"), faults


def convert(job, folder, encoder, hang_limit):
    number, (name, label, make, tolerant) = job
    extension = os.path.splitext(name)[1]
    source = os.path.join(folder, f"in-{number}{extension}")
    with open(source, "wb") as f:
        f.write(make())
    audio_only = extension.lower() in (".ra", ".wav")
    fmt = AUDIO_FORMAT if audio_only or number % 3 == 0 else VIDEO_FORMAT
    output = os.path.join(folder, f"out-{number}" + (".mp3" if fmt == AUDIO_FORMAT else ".avi"))
    run = harness.run_command(command_line(fmt, source, output, tolerant=tolerant, encoder=encoder), timeout=hang_limit)
    outcome, faults = judge(run, output)
    for path in (source, output):
        if os.path.exists(path):
            os.remove(path)
    return outcome, faults, run


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--vtrans", default=harness.VTRANS)
    parser.add_argument("--fixtures", default=harness.FIXTURES)
    parser.add_argument("--samples", default=harness.SAMPLES)
    parser.add_argument("--sample", type=int, default=0, help="runs to choose; 0 runs all")
    parser.add_argument("--seed", default="reelvane")
    parser.add_argument("--workers", type=int, default=2)
    parser.add_argument("--hang-limit", type=float, default=harness.HANG_LIMIT,
                        help="seconds a run may take on an idle machine")
    args = parser.parse_args()
    # Other work on the machine stretches every run alike; the limit stretches with it.
    load = os.getloadavg()[0] / (os.cpu_count() or 1)
    hang_limit = args.hang_limit * max(1.0, load)
    if not args.vtrans or not os.access(args.vtrans, os.X_OK):
        sys.exit(f"no encoder to run: {args.vtrans!r}")

    everything = originals([args.fixtures, args.samples])
    if not everything:
        sys.exit("no media files to damage")
    runs = all_runs(everything, args.seed)
    total = len(runs)
    if args.sample and args.sample < total:
        runs = random.Random(args.seed).sample(runs, args.sample)
    print(f"{len(everything)} files, {total} damaged runs in all, running {len(runs)}, "
          f"each within {hang_limit:.0f} s", flush=True)

    counts = collections.Counter()
    faults = []
    with tempfile.TemporaryDirectory(prefix="damaged-media-") as folder, \
            ThreadPoolExecutor(max_workers=args.workers) as pool:
        results = pool.map(lambda job: convert(job, folder, args.vtrans, hang_limit), enumerate(runs))
        for (name, label, _, tolerant), (outcome, run_faults, run) in zip(runs, results):
            mode = "tolerant" if tolerant else "direct"
            counts[f"{mode} {outcome}"] += 1
            if run_faults:
                counts["faults"] += 1
                faults.append(f"{name}, {label}, {mode}: {'; '.join(run_faults)}\n{run.describe()}")
    for key in sorted(counts):
        print(f"{key}: {counts[key]}")
    for fault in faults:
        print("FAULT", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
