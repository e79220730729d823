"""A run given -threads shares that many threads among its codecs and filters: under a budget of
one, each stage of the run keeps to its own thread and every threaded encoder to the fewest it can
run with, and a larger budget gives the encoders more; no thread leaves the processors the run may
use. Without the option nothing changes (the
other tests run without it)."""

import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from formats import command_line  # noqa: E402
from harness import (EncoderTest, HANG_LIMIT, ffprobe, fixture, split_command,  # noqa: E402
                     streams)

SOURCE = "rv20_640x480_10s.rm"
# The run's own threads: the supervisor, the demuxer, the muxer, and per stream (pictures and
# sound) a decoder, a filter chain and an encoder.
STAGE_THREADS = 1 + 1 + 1 + 2 * 3

# Per format, the most threads a run may have under a budget of one: its stages, plus what the
# encoder library cannot do without or is given because its threads mostly wait (x265 its
# lookahead, a pool of up to four workers and up to three frame threads; SVT-AV1 a thread for each
# of its processing stages).
HEVC = "MP4 - MPEG4 HEVC Video (*.mp4)"
UNDER_ONE = {
    "MP4 - MPEG4 AVC Video (*.mp4)": STAGE_THREADS,
    HEVC: STAGE_THREADS + 1 + 4 + 3,
    "WEBM - WebM VP9 Video (*.webm)": STAGE_THREADS,
    "WEBM - WebM AV1 Video (*.webm)": STAGE_THREADS + 20,
}

# ThreadSanitizer's runtime keeps a background thread of its own in every program it watches.
SANITIZER_THREADS = 1 if "TSAN_OPTIONS" in os.environ else 0


def with_budget(text, threads):
    args = split_command(text)
    return args[:3] + ["-threads", str(threads)] + args[3:]


def status_field(path, name):
    try:
        with open(path) as status:
            for line in status:
                if line.startswith(name + ":"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return None


def watch_run(argv, log_path, cpus=None):
    """Runs the encoder to its end (on those processors, if given), looking at it every few
    milliseconds; returns (exit status, the highest thread count seen, every set of processors one
    of its threads was allowed)."""
    pin = (lambda: os.sched_setaffinity(0, cpus)) if cpus else None
    with open(log_path, "wb") as log:
        child = subprocess.Popen(argv, stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                 preexec_fn=pin)
    peak, allowed = 0, set()
    end = time.monotonic() + HANG_LIMIT * 4
    while child.poll() is None and time.monotonic() < end:
        peak = max(peak, int(status_field(f"/proc/{child.pid}/status", "Threads") or 0))
        try:
            tasks = os.listdir(f"/proc/{child.pid}/task")
        except OSError:
            tasks = []
        for task in tasks:
            cpus = status_field(f"/proc/{child.pid}/task/{task}/status", "Cpus_allowed_list")
            if cpus:
                allowed.add(cpus)
        time.sleep(0.005)
    if child.poll() is None:
        child.kill()
    return child.wait(), peak, allowed


class ThreadBudgetTest(EncoderTest):
    def test_the_budget_reaches_every_threaded_encoder(self):
        source = fixture(SOURCE)
        for fmt, most in UNDER_ONE.items():
            with self.subTest(fmt=fmt):
                ext = fmt.rsplit(".", 1)[1].rstrip(")")
                peaks = {}
                for threads in (1, 4):
                    out = self.out(f"budget{threads}.{ext}")
                    argv = with_budget(command_line(fmt, source, out), threads)
                    status, peaks[threads], _ = watch_run(argv, self.out(f"budget{threads}.log"))
                    with open(self.out(f"budget{threads}.log"), "rb") as log:
                        lines = log.read().decode("latin-1")[-600:]
                    self.assertEqual(status, 0, lines)
                    self.assertEqual(len(streams(ffprobe(out), "video")), 1)
                self.assertLessEqual(peaks[1], most + SANITIZER_THREADS, peaks)
                self.assertGreater(peaks[4], peaks[1], peaks)

    def test_every_thread_stays_inside_the_affinity_mask(self):
        # x265's pool binds its workers to their whole NUMA node unless kept from it.
        cpu = min(os.sched_getaffinity(0))
        out = self.out("pinned.mp4")
        argv = with_budget(command_line(HEVC, fixture(SOURCE), out), 2)
        status, _, allowed = watch_run(argv, self.out("pinned.log"), {cpu})
        self.assertEqual(status, 0)
        self.assertEqual(len(streams(ffprobe(out), "video")), 1)
        self.assertEqual(allowed, {str(cpu)})


if __name__ == "__main__":
    unittest.main()
