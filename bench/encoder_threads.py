#!/usr/bin/env python3
"""Encoders sharing the processors: the same batch of generated ten-second 640x480 files converted
by `reelvane-cli --jobs N` for N = 1, 2, 4 and the number of processors, on two processors
(taskset) and on all of them, to MP4 AVC, MP4 HEVC and WebM AV1. Prints per run the total time and,
per encoder, the most threads and the most memory one had (read from /proc while it ran); given a
second build (--old), the same runs with its programs, one after the other, and the ratio of the
times new/old beside them. Targets: new/old at most 1 at every N, and for AV1 on four or more
processors the best N at least 1.2 times faster than --jobs 1.

Usage: bench/encoder_threads.py [--build build] [--old OTHER_BUILD] [--files 20] [--seconds 10]
                                [--formats avc,hevc,av1] [--cpus 2,all]
Needs ffmpeg for the sources. The figures are only as quiet as the machine: the load average is
printed before and after.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
FORMATS = {
    "avc": "MP4 - MPEG4 AVC Video (*.mp4)",
    "hevc": "MP4 - MPEG4 HEVC Video (*.mp4)",
    "av1": "WEBM - WebM AV1 Video (*.webm)",
}


def make_sources(folder, count, seconds):
    """RealMedia files of test pictures and a tone, each a little different."""
    paths = []
    for n in range(count):
        path = os.path.join(folder, f"clip{n:02d}.rm")
        subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-y",
                        "-f", "lavfi", "-i", f"testsrc2=size=640x480:rate=25:duration={seconds}",
                        "-f", "lavfi", "-i", f"sine=frequency={300 + 20 * n}:duration={seconds}",
                        "-c:v", "rv20", "-b:v", "1500k", "-c:a", "ac3", "-b:a", "128k", "-shortest", path],
                       check=True)
        paths.append(path)
    return paths


def own_processors():
    return sorted(os.sched_getaffinity(0))


class EncoderWatch:
    """Follows the encoders a program starts: per encoder the most threads and the most resident
    memory (VmHWM) seen, looking every 20 ms."""

    def __init__(self, parent_pid):
        self.parent = parent_pid
        self.peaks = {}  # pid: [threads, kB]
        self.done = threading.Event()
        self.thread = threading.Thread(target=self.watch, daemon=True)
        self.thread.start()

    def children(self):
        pids = []
        try:
            for task in os.listdir(f"/proc/{self.parent}/task"):
                with open(f"/proc/{self.parent}/task/{task}/children") as f:
                    pids += [int(p) for p in f.read().split()]
        except OSError:
            pass
        return pids

    def watch(self):
        while not self.done.is_set():
            for pid in self.children():
                try:
                    with open(f"/proc/{pid}/status") as f:
                        fields = dict(line.split(":", 1) for line in f if ":" in line)
                except OSError:
                    continue
                if fields.get("Name", "").strip() != "vtrans":
                    continue
                peak = self.peaks.setdefault(pid, [0, 0])
                peak[0] = max(peak[0], int(fields.get("Threads", "0")))
                peak[1] = max(peak[1], int(fields.get("VmHWM", "0 kB").split()[0]))
            time.sleep(0.02)

    def stop(self):
        self.done.set()
        self.thread.join()


def run_batch(cli, fmt, jobs, cpus, sources, out):
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    argv = ["taskset", "-c", ",".join(map(str, cpus)), cli, "-f", fmt, "--jobs", str(jobs), "-o", out, *sources]
    start = time.monotonic()
    child = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    watch = EncoderWatch(child.pid)
    _, errors = child.communicate()
    elapsed = time.monotonic() - start
    watch.stop()
    done = len([n for n in os.listdir(out) if os.path.getsize(os.path.join(out, n)) > 0])
    if child.returncode != 0 or done != len(sources):
        sys.exit(f"{' '.join(argv)} failed ({child.returncode}, {done} outputs): {errors.decode()[-400:]}")
    peaks = list(watch.peaks.values())
    threads = max((p[0] for p in peaks), default=0)
    memory = max((p[1] for p in peaks), default=0) / 1024
    return elapsed, threads, memory


def load():
    return " ".join(f"{x:.1f}" for x in os.getloadavg())


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--old", help="a build of the programs to compare with (its bin/ is used)")
    parser.add_argument("--files", type=int, default=20)
    parser.add_argument("--seconds", type=int, default=10)
    parser.add_argument("--formats", default="avc,hevc,av1")
    parser.add_argument("--cpus", default="2,all", help="processor sets: a count of the first ones, or all")
    args = parser.parse_args()
    programs = [("new", os.path.join(os.path.abspath(args.build), "bin", "reelvane-cli"))]
    if args.old:
        programs.append(("old", os.path.join(os.path.abspath(args.old), "bin", "reelvane-cli")))
    for _, cli in programs:
        if not os.access(cli, os.X_OK):
            sys.exit(f"missing: {cli}")

    work = tempfile.mkdtemp(prefix="reelvane-threads-bench-")
    try:
        os.makedirs(os.path.join(work, "in"))
        sources = make_sources(os.path.join(work, "in"), args.files, args.seconds)
        mine = own_processors()
        print(f"{args.files} files of {args.seconds} s, 640x480; load average before: {load()}")
        header = f"{'format':5} {'cpus':>4} {'jobs':>4}"
        for name, _ in programs:
            header += f" | {name + ' s':>8} {'threads':>7} {'MB':>6}"
        if len(programs) > 1:
            header += " | new/old"
        print(header)
        for key in args.formats.split(","):
            for wanted in args.cpus.split(","):
                cpus = mine if wanted == "all" else mine[:int(wanted)]
                counts = sorted({1, 2, 4, len(cpus)})
                times = {}
                for jobs in counts:
                    row = f"{key:5} {len(cpus):>4} {jobs:>4}"
                    for name, cli in programs:
                        elapsed, threads, memory = run_batch(cli, FORMATS[key], jobs, cpus, sources,
                                                             os.path.join(work, "out"))
                        times[(name, jobs)] = elapsed
                        row += f" | {elapsed:8.2f} {threads:7d} {memory:6.0f}"
                    if len(programs) > 1:
                        row += f" | {times[('new', jobs)] / times[('old', jobs)]:7.2f}"
                    print(row, flush=True)
                for name, _ in programs:
                    best = min(counts, key=lambda n: times[(name, n)])
                    print(f"      {name}: best --jobs {best}, {times[(name, 1)] / times[(name, best)]:.2f} times "
                          f"faster than --jobs 1")
        print(f"load average after: {load()}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
