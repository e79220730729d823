#!/usr/bin/env python3
"""Times vtrans against the ffmpeg command-line tool doing the same work with the same libraries
and settings, side by side in one run, on 640x480 RealVideo 2 + AC-3 sources (30 seconds, and 5
minutes for one recipe, so that start-up does not hide how fast the conversion itself runs).

Each recipe is run by both tools in turn, several times; wall time, CPU time (user + system) and
peak resident memory come from GNU time. The table shows, per recipe, the median of the pairwise
ratios vtrans / ffmpeg for wall time and peak memory, and each tool's CPU time against its wall
time (above 1 where a conversion keeps more than one core busy). Targets: geometric mean of the
wall ratios at most 0.75, each recipe at most 0.9, peak memory at most 1.0 of the tool's. The
formats of today (H.264 in Matroska, HEVC, VP9, AV1), whose time goes almost all into the codec
library that both tools share, have the target of a wall ratio at most 1.0 each and stay out of the
geometric mean. The speed column is the source's length over vtrans's wall time (above 1: faster
than real time). The load average is printed with the figures: on a busy machine the wall times
say little.

Usage: bench/vtrans_vs_ffmpeg.py [--vtrans build/bin/vtrans] [--reps 3] [--work DIR]
                                 [--only LABEL ...]
"""

import argparse
import math
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "vtrans"))

from formats import command_line  # noqa: E402
from harness import split_command  # noqa: E402

GEOMEAN_WALL_TARGET = 0.75
WALL_TARGET = 0.9
MODERN_WALL_TARGET = 1.0
MEMORY_TARGET = 1.0
ROW = "640 x 480"
SHORT, LONG = 30, 300   # source lengths in seconds

# (label, source seconds, format, selector changes for vtrans, output extension, the same work
# for ffmpeg). The ffmpeg options spell out what the vtrans command line asks for: codecs, frame
# size with the letterbox bars, bitrates (-bufsize is KiB on the vtrans side), frame and sample
# rates.
AVI_MPEG4 = ["-c:v", "mpeg4", "-b:v", "1200k", "-s", "640x480",
             "-c:a", "pcm_s16le", "-ar", "48000", "-ac", "2"]
RECIPES = [
    ("AVI (MPEG-4)", SHORT, "AVI - Audio Video Interleave (*.avi)",
     {"vsize": "Original Video Size"}, "avi", AVI_MPEG4),
    ("MP4 AVC", SHORT, "MP4 - MPEG4 AVC Video (*.mp4)", {}, "mp4",
     ["-bitexact", "-c:v", "libx264", "-b:v", "1200k", "-maxrate", "1500k",
      "-bufsize", str(1280 * 8192), "-r", "30000/1001", "-g", "250", "-coder", "1",
      "-vf", "scale=276:208,pad=368:208:46:0",
      "-c:a", "aac", "-b:a", "64k", "-ar", "44100", "-ac", "2"]),
    ("VCD", SHORT, "Video CD (*.mpg)", {}, "mpg",
     ["-c:v", "mpeg1video", "-b:v", "1150k", "-maxrate", "1150k", "-minrate", "1150k",
      "-bufsize", str(40 * 8192), "-r", "30000/1001", "-vf", "scale=320:240,pad=352:240:16:0",
      "-c:a", "mp2", "-b:a", "224k", "-ar", "44100", "-ac", "2", "-f", "vcd"]),
    ("WMV", SHORT, "WMV - Windows Media Video (*.wmv)", {}, "wmv",
     ["-c:v", "wmv2", "-b:v", "1200k", "-s", "320x240",
      "-c:a", "wmav2", "-b:a", "128k", "-ar", "48000", "-ac", "2", "-f", "asf"]),
    ("MP3", SHORT, "MP3 - Mpeg Layer3 Audio (*.mp3)", {}, "mp3",
     ["-vn", "-c:a", "libmp3lame", "-b:a", "192k", "-ar", "48000", "-ac", "2"]),
    ("AVI 5 min", LONG, "AVI - Audio Video Interleave (*.avi)",
     {"vsize": "Original Video Size"}, "avi", AVI_MPEG4),
]

# The formats of today with their default choices (quality level, encoder speed, sound), the
# picture at the source's size.
ORIGINAL = {"vsize": "Original Video Size"}
OPUS_96 = ["-c:a", "libopus", "-b:a", "96k", "-ar", "48000", "-ac", "2"]
AAC_128 = ["-c:a", "aac", "-b:a", "128k", "-ar", "44100", "-ac", "2"]
MODERN_RECIPES = [
    ("MKV H.264", SHORT, "MKV - Matroska H.264 Video (*.mkv)", ORIGINAL, "mkv",
     ["-c:v", "libx264", "-crf", "20", "-preset", "medium", "-s", "640x480"] + AAC_128),
    ("MKV HEVC", SHORT, "MKV - Matroska HEVC Video (*.mkv)", ORIGINAL, "mkv",
     ["-c:v", "libx265", "-crf", "22", "-preset", "faster", "-x265-params", "log-level=none",
      "-s", "640x480"] + OPUS_96),
    ("MP4 HEVC", SHORT, "MP4 - MPEG4 HEVC Video (*.mp4)", ORIGINAL, "mp4",
     ["-c:v", "libx265", "-crf", "22", "-preset", "faster", "-x265-params", "log-level=none",
      "-tag:v", "hvc1", "-s", "640x480"] + AAC_128),
    ("WebM VP9", SHORT, "WEBM - WebM VP9 Video (*.webm)", ORIGINAL, "webm",
     ["-c:v", "libvpx-vp9", "-crf", "28", "-b:v", "0", "-deadline", "realtime", "-cpu-used", "6",
      "-row-mt", "1", "-s", "640x480"] + OPUS_96),
    ("WebM AV1", SHORT, "WEBM - WebM AV1 Video (*.webm)", ORIGINAL, "webm",
     ["-c:v", "libsvtav1", "-crf", "28", "-preset", "10", "-s", "640x480"] + OPUS_96),
]
MODERN_LABELS = {r[0] for r in MODERN_RECIPES}


def make_source(folder, seconds):
    path = os.path.join(folder, f"bench_640x480_{seconds}s.rm")
    if not os.path.exists(path):
        subprocess.run(["ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y",
                        "-f", "lavfi", "-i", f"testsrc2=s=640x480:r=25:d={seconds}",
                        "-f", "lavfi", "-i", f"sine=f=440:sample_rate=48000:d={seconds}",
                        "-c:v", "rv20", "-b:v", "1500k", "-c:a", "ac3", "-ac", "2",
                        "-b:a", "192k", "-f", "rm", path + ".part"], check=True)
        os.replace(path + ".part", path)
    return path


def measure(argv, folder):
    """(wall seconds, CPU seconds, peak resident KiB) of one run, from GNU time."""
    report = os.path.join(folder, "time.txt")
    done = subprocess.run(["/usr/bin/time", "-f", "%e %U %S %M", "-o", report] + argv,
                          stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    if done.returncode != 0:
        raise RuntimeError(f"run failed ({done.returncode}): {' '.join(argv)}")
    wall, user, system, peak = open(report).read().split()[-4:]
    return float(wall), float(user) + float(system), int(peak)


def load_text():
    return "load average " + " ".join(f"{x:.2f}" for x in os.getloadavg())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vtrans", default=os.path.join(HERE, "..", "build", "bin", "vtrans"))
    parser.add_argument("--reps", type=int, default=3)
    parser.add_argument("--work", default=os.path.join(tempfile.gettempdir(), "vtrans-bench"))
    parser.add_argument("--only", nargs="*", help="recipe labels to run (default: all)")
    args = parser.parse_args()
    if not os.access(args.vtrans, os.X_OK):
        sys.exit(f"no encoder at {args.vtrans}; build it or pass --vtrans")
    if not os.access("/usr/bin/time", os.X_OK):
        sys.exit("GNU time (/usr/bin/time) is missing: install the Debian package 'time'")
    os.makedirs(args.work, exist_ok=True)
    recipes = [r for r in RECIPES + MODERN_RECIPES if not args.only or r[0] in args.only]

    loads = [load_text()]
    rows = []
    for label, seconds, fmt, changes, ext, ffmpeg_options in recipes:
        source = make_source(args.work, seconds)
        ours = split_command(command_line(fmt, source, os.path.join(args.work, "v." + ext),
                                          row=ROW, encoder=os.path.abspath(args.vtrans),
                                          **changes))
        theirs = (["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
                   "-i", source] + ffmpeg_options + [os.path.join(args.work, "f." + ext)])
        pairs = []
        for _ in range(args.reps):
            # Alternate the two so that a change in machine load touches both alike, and
            # compare each run with its partner.
            pairs.append((measure(ours, args.work), measure(theirs, args.work)))
        rows.append((label, seconds, pairs))
        print(f"  measured {label} ({load_text()})", file=sys.stderr)
    loads.append(load_text())

    def median(values):
        return statistics.median(list(values))

    print(f"\nvtrans vs ffmpeg, 640x480 RV20 + AC-3 sources, median of {args.reps} paired runs, "
          f"{os.cpu_count()} cores; {loads[0]} before, {loads[1]} after")
    header = (f"{'recipe':<14}{'src':>5}{'vtrans s':>10}{'ffmpeg s':>10}{'wall':>7}{'best':>7}"
              f"{'cpu/wall':>10}{'ffmpeg':>8}{'vtrans MiB':>12}{'ffmpeg MiB':>12}{'mem':>6}"
              f"{'speed':>7}  verdict")
    print(header)
    print("-" * len(header))
    wall_ratios = []
    all_met = True
    for label, seconds, pairs in rows:
        ours = [v for v, _ in pairs]
        theirs = [f for _, f in pairs]
        wall_ratio = median(v[0] / f[0] for v, f in pairs)
        best_ratio = min(v[0] for v in ours) / min(f[0] for f in theirs)
        mem_ratio = median(v[2] / f[2] for v, f in pairs)
        modern = label in MODERN_LABELS
        if not modern:
            wall_ratios.append(wall_ratio)
        met = wall_ratio <= (MODERN_WALL_TARGET if modern else WALL_TARGET) and mem_ratio <= MEMORY_TARGET
        all_met &= met
        print(f"{label:<14}{seconds:>4}s{median(v[0] for v in ours):>10.2f}"
              f"{median(f[0] for f in theirs):>10.2f}{wall_ratio:>7.2f}{best_ratio:>7.2f}"
              f"{median(v[1] / v[0] for v in ours):>10.2f}{median(f[1] / f[0] for f in theirs):>8.2f}"
              f"{median(v[2] for v in ours) / 1024:>12.1f}{median(f[2] for f in theirs) / 1024:>12.1f}"
              f"{mem_ratio:>6.2f}{seconds / median(v[0] for v in ours):>6.2f}x  {'ok' if met else 'MISS'}")
    if wall_ratios:
        geomean = math.exp(sum(math.log(r) for r in wall_ratios) / len(wall_ratios))
        all_met &= geomean <= GEOMEAN_WALL_TARGET
        print(f"geometric mean of the wall ratios of the classic formats: {geomean:.2f}  "
              f"({'ok' if geomean <= GEOMEAN_WALL_TARGET else 'MISS'})")
    print(f"wall and mem are medians of the pairwise ratios vtrans / ffmpeg; 'best' is the ratio of "
          f"each tool's fastest run;\ncpu/wall is CPU time over wall time (vtrans, then ffmpeg).\n"
          f"targets: geometric mean of the wall ratios <= {GEOMEAN_WALL_TARGET}, each <= "
          f"{WALL_TARGET} ({MODERN_WALL_TARGET} for the formats of today), peak memory ratio <= "
          f"{MEMORY_TARGET}; speed is the source's length over vtrans's wall time: "
          f"{'all met' if all_met else 'NOT all met'}")


if __name__ == "__main__":
    main()
