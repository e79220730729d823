#!/usr/bin/env python3
"""Times vtrans against the ffmpeg command-line tool doing the same work with the same libraries
and settings, side by side in one run, on a 30-second 640x480 RealVideo 2 + AC-3 source.

Each recipe is run by both tools in turn, several times; wall time and peak resident memory come
from GNU time. The table shows medians and the ratio vtrans / ffmpeg (targets: wall time at most
1.05, peak memory at most 1.2).

Usage: bench/vtrans_vs_ffmpeg.py [--vtrans build/bin/vtrans] [--reps 3] [--work DIR]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "vtrans"))

from formats import command_line  # noqa: E402
from harness import split_command  # noqa: E402

WALL_TARGET = 1.05
MEMORY_TARGET = 1.2
ROW = "640 x 480"

# (label, format, selector changes for vtrans, output extension, the same work for ffmpeg).
# The ffmpeg options spell out what the vtrans command line asks for: codecs, frame size with
# the letterbox bars, bitrates (-bufsize is KiB on the vtrans side), frame and sample rates.
RECIPES = [
    ("AVI (MPEG-4)", "AVI - Audio Video Interleave (*.avi)",
     {"vsize": "Original Video Size"}, "avi",
     ["-c:v", "mpeg4", "-b:v", "1200k", "-s", "640x480",
      "-c:a", "pcm_s16le", "-ar", "48000", "-ac", "2"]),
    ("MP4 AVC", "MP4 - MPEG4 AVC Video (*.mp4)", {}, "mp4",
     ["-bitexact", "-c:v", "libx264", "-b:v", "1200k", "-maxrate", "1500k",
      "-bufsize", str(1280 * 8192), "-r", "30000/1001", "-g", "250", "-coder", "1",
      "-vf", "scale=276:208,pad=368:208:46:0",
      "-c:a", "aac", "-b:a", "64k", "-ar", "44100", "-ac", "2"]),
    ("VCD", "Video CD (*.mpg)", {}, "mpg",
     ["-c:v", "mpeg1video", "-b:v", "1150k", "-maxrate", "1150k", "-minrate", "1150k",
      "-bufsize", str(40 * 8192), "-r", "30000/1001", "-vf", "scale=320:240,pad=352:240:16:0",
      "-c:a", "mp2", "-b:a", "224k", "-ar", "44100", "-ac", "2", "-f", "vcd"]),
    ("WMV", "WMV - Windows Media Video (*.wmv)", {}, "wmv",
     ["-c:v", "wmv2", "-b:v", "1200k", "-s", "320x240",
      "-c:a", "wmav2", "-b:a", "128k", "-ar", "48000", "-ac", "2", "-f", "asf"]),
    ("MP3", "MP3 - Mpeg Layer3 Audio (*.mp3)", {}, "mp3",
     ["-vn", "-c:a", "libmp3lame", "-b:a", "192k", "-ar", "48000", "-ac", "2"]),
]


def make_source(folder):
    path = os.path.join(folder, "bench_640x480_30s.rm")
    if not os.path.exists(path):
        subprocess.run(["ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y",
                        "-f", "lavfi", "-i", "testsrc2=s=640x480:r=25:d=30",
                        "-f", "lavfi", "-i", "sine=f=440:sample_rate=48000:d=30",
                        "-c:v", "rv20", "-b:v", "1500k", "-c:a", "ac3", "-ac", "2",
                        "-b:a", "192k", "-f", "rm", path], check=True)
    return path


def measure(argv, folder):
    """(wall seconds, peak resident KiB) of one run, from GNU time."""
    report = os.path.join(folder, "time.txt")
    done = subprocess.run(["/usr/bin/time", "-f", "%e %M", "-o", report] + argv,
                          stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    if done.returncode != 0:
        raise RuntimeError(f"run failed ({done.returncode}): {' '.join(argv)}")
    wall, peak = open(report).read().split()[-2:]
    return float(wall), int(peak)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vtrans", default=os.path.join(HERE, "..", "build", "bin", "vtrans"))
    parser.add_argument("--reps", type=int, default=3)
    parser.add_argument("--work", default=os.path.join(tempfile.gettempdir(), "vtrans-bench"))
    args = parser.parse_args()
    if not os.access(args.vtrans, os.X_OK):
        sys.exit(f"no encoder at {args.vtrans}; build it or pass --vtrans")
    if not os.access("/usr/bin/time", os.X_OK):
        sys.exit("GNU time (/usr/bin/time) is missing: install the Debian package 'time'")
    os.makedirs(args.work, exist_ok=True)
    source = make_source(args.work)

    rows = []
    for label, fmt, changes, ext, ffmpeg_options in RECIPES:
        ours = split_command(command_line(fmt, source, os.path.join(args.work, "v." + ext),
                                          row=ROW, encoder=os.path.abspath(args.vtrans),
                                          **changes))
        theirs = (["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
                   "-i", source] + ffmpeg_options + [os.path.join(args.work, "f." + ext)])
        samples = {"vtrans": [], "ffmpeg": []}
        for _ in range(args.reps):
            # Alternate the two so that a change in machine load touches both alike.
            samples["vtrans"].append(measure(ours, args.work))
            samples["ffmpeg"].append(measure(theirs, args.work))
        # Medians, and the fastest run of each tool, which a busy machine disturbs least.
        med = {tool: (statistics.median(w for w, _ in runs),
                      statistics.median(m for _, m in runs),
                      min(w for w, _ in runs)) for tool, runs in samples.items()}
        rows.append((label, med["vtrans"], med["ffmpeg"]))
        print(f"  measured {label}", file=sys.stderr)

    print(f"\nvtrans vs ffmpeg, 30 s 640x480 RV20 + AC-3 source, median of {args.reps} runs, "
          f"{os.cpu_count()} cores")
    header = (f"{'recipe':<14}{'vtrans s':>10}{'ffmpeg s':>10}{'ratio':>8}{'best':>7}"
              f"{'vtrans MiB':>12}{'ffmpeg MiB':>12}{'ratio':>8}  verdict")
    print(header)
    print("-" * len(header))
    for label, (vw, vm, vbest), (fw, fm, fbest) in rows:
        wall_ratio, best_ratio, mem_ratio = vw / fw, vbest / fbest, vm / fm
        verdict = "ok" if wall_ratio <= WALL_TARGET and mem_ratio <= MEMORY_TARGET else "MISS"
        print(f"{label:<14}{vw:>10.2f}{fw:>10.2f}{wall_ratio:>8.2f}{best_ratio:>7.2f}"
              f"{vm / 1024:>12.1f}{fm / 1024:>12.1f}{mem_ratio:>8.2f}  {verdict}")
    print(f"times and memory are medians; 'best' is the ratio of each tool's fastest run.\n"
          f"targets: wall time ratio <= {WALL_TARGET}, peak memory ratio <= {MEMORY_TARGET}")


if __name__ == "__main__":
    main()
