"""Variable-rate RealVideo (pictures at uneven times, a long pause, a slide show) in every format
with pictures and both input modes: containers that store each picture's time keep the source's,
the others put pictures on the slots of one rate, and the sound stays with the pictures from the
start to the end. Every figure is what ffprobe decodes, of the source and of the output."""

import json
import os
import statistics
import subprocess
import sys
import unittest
from bisect import bisect_right
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from formats import FORMATS, command_line  # noqa: E402
from harness import EncoderTest, fixture, run_commands  # noqa: E402

# ffprobe prints times to the microsecond.
PRINTED = 1e-6
STAMPING_EXTENSIONS = ("mkv", "webm", "mp4", "mov", "wmv", "asf")
VIDEO_FORMATS = [f for f in FORMATS if not f.audio_only]
# Of those, the ones that state a frame rate (Matroska's default duration); ffprobe makes one up
# from the count and the length for the others.
RATE_STATING_EXTENSIONS = ("mkv", "webm")
# MPEG-1/2 video codes its rate from a short list; the others take the stream's own.
LISTED_RATE_VIDEO = ("mpeg1video", "mpeg2video")
# RealMedia stamps pictures by their count at a whole rate.
WHOLE_RATE_VIDEO = ("rv10", "rv20")


def probe_times(path):
    """Picture times, the video time base and stated rates, and the sound frames' times and
    lengths, in seconds."""
    out = subprocess.run(
        ["ffprobe", "-v", "error", "-count_packets", "-show_entries",
         "frame=media_type,pts_time,best_effort_timestamp_time,nb_samples:"
         "stream=codec_type,codec_name,time_base,r_frame_rate,avg_frame_rate,sample_rate,nb_read_packets",
         "-of", "json", path], capture_output=True, text=True, check=True).stdout
    data = json.loads(out)
    video = next(s for s in data["streams"] if s["codec_type"] == "video")
    sample_rate = int(next(s for s in data["streams"] if s["codec_type"] == "audio")["sample_rate"])

    def stamp(entry, *keys):
        for key in keys:
            if entry.get(key) not in (None, "N/A"):
                return float(entry[key])
        return None
    # A sound frame lasts as long as its samples: containers round their packets' durations
    # (RealMedia to the millisecond, 34 ms for AC-3's 34.8).
    pictures = [stamp(f, "pts_time", "best_effort_timestamp_time") for f in data["frames"]
                if f["media_type"] == "video"]
    sound = [(stamp(f, "pts_time", "best_effort_timestamp_time"), int(f["nb_samples"]) / sample_rate)
             for f in data["frames"] if f["media_type"] == "audio"]
    return {"pictures": sorted(t for t in pictures if t is not None),
            # Every picture written is a packet, one the encoder coded as "no change" too.
            "written": int(video["nb_read_packets"]),
            "sound": sorted(s for s in sound if s[0] is not None),
            "codec": video["codec_name"],
            "tick": float(Fraction(video["time_base"])),
            "rate": float(Fraction(video["r_frame_rate"])) if video["r_frame_rate"] != "0/0" else 0.0,
            "avg_rate": float(Fraction(video["avg_frame_rate"])) if video["avg_frame_rate"] != "0/0" else 0.0}


def typical_rate(pictures):
    return 1 / statistics.median(b - a for a, b in zip(pictures, pictures[1:]))


def sound_at(sound, moment):
    """Where the sound of `moment` seconds into the track (by the count of its samples) is
    played: the frames' own times, so a gap or an overlap in them shows."""
    position = 0.0
    for pts, length in sound:
        if position + length > moment:
            return pts + (moment - position)
        position += length
    return sound[-1][0] + sound[-1][1] + (moment - position)


def drifts(source, output, shown_at):
    """Sound-to-picture drift in the output at the source's first, middle and last picture:
    where the output shows that picture against where it plays the sound of its moment."""
    src_sound_start = source["sound"][0][0]
    pictures = source["pictures"]
    middle = min(pictures, key=lambda t: abs(t - (pictures[0] + pictures[-1]) / 2))
    out = []
    for moment in (pictures[0], middle, pictures[-1]):
        sound = sound_at(output["sound"], moment - src_sound_start)
        src_sound = sound_at(source["sound"], moment - src_sound_start)
        out.append(abs((shown_at(moment) - sound) - (moment - src_sound)))
    return out


class UnevenPicturesTest(EncoderTest):
    figures = []

    @classmethod
    def tearDownClass(cls):
        # The figures for the record: pictures written, worst time error, worst drift.
        for row in cls.figures:
            print("%-14s %-45s %-9s pictures %3d (source %3d) time error %.4f s drift %.4f s" % row,
                  file=sys.stderr)
        super().tearDownClass()

    def convert_everywhere(self, name):
        source_path = fixture(name)
        source = probe_times(source_path)
        self.assertGreater(max(b - a for a, b in zip(source["pictures"], source["pictures"][1:])),
                           2.0, "the fixture lost its long pause")
        cases = [(fmt, tolerant) for fmt in VIDEO_FORMATS for tolerant in (False, True)]
        outs = [self.out(f"{n}.{fmt.ext}") for n, (fmt, _) in enumerate(cases)]
        runs = run_commands([command_line(fmt, source_path, out, tolerant=tolerant)
                             for (fmt, tolerant), out in zip(cases, outs)])
        for (fmt, tolerant), out, run in zip(cases, outs, runs):
            mode = "tolerant" if tolerant else "direct"
            with self.subTest(fmt.name, mode=mode):
                self.assertConverted(run, out)
                output = probe_times(out)
                stamped = fmt.ext in STAMPING_EXTENSIONS and fmt.defaults.get("framerate") == "Auto"
                check = self.check_own_times if stamped else self.check_slots
                error, shown_at = check(fmt, source, output)
                drift = drifts(source, output, shown_at)
                interval = 1 / (typical_rate(source["pictures"]) if stamped else output["rate"])
                self.assertLessEqual(max(drift), interval, f"drift at start, middle, end: {drift}")
                last_report = run.progress_reports()[-1][1]
                counted = int(last_report.split("frame=")[1].split()[0])
                self.assertEqual(counted, output["written"],
                                 "the last progress line counts other pictures than were written")
                self.figures.append((name, fmt.name, mode, output["written"],
                                     len(source["pictures"]), error, max(drift)))

    def check_own_times(self, fmt, source, output):
        src, out = source["pictures"], output["pictures"]
        self.assertEqual(len(out), len(src), "pictures invented or dropped")
        offset = out[0] - src[0]
        error = max(abs(o - offset - s) for s, o in zip(src, out))
        self.assertLessEqual(error, output["tick"] + PRINTED, "a picture moved from its time")
        if fmt.ext in RATE_STATING_EXTENSIONS:
            self.assertAlmostEqual(output["avg_rate"], typical_rate(src), delta=0.02 * typical_rate(src),
                                   msg="the stated rate is not the stream's typical rate")
        return error, lambda moment: src_to_out(src, out, moment)

    def check_slots(self, fmt, source, output):
        src, out, rate = source["pictures"], output["pictures"], output["rate"]
        interval = 1 / rate
        if fmt.defaults.get("framerate") == "Auto" and output["codec"] not in LISTED_RATE_VIDEO:
            wanted = typical_rate(src)
            if output["codec"] in WHOLE_RATE_VIDEO:
                wanted = max(1, round(wanted))
            self.assertAlmostEqual(rate, wanted, delta=0.02 * wanted, msg="'Auto' is not the stream's typical rate")
        # A slot the encoder codes as "no change" (XviD does) decodes to nothing and shows the
        # picture before it, so a step may span whole slots.
        steps = [b - a for a, b in zip(out, out[1:])]
        # ffprobe states the rate as a fraction of its own, to a part in a thousand.
        self.assertLessEqual(max(abs(s - round(s * rate) * interval) for s in steps),
                             2 * PRINTED + max(1e-3, interval * 2e-3), "pictures off the rate's slots")
        self.assertGreaterEqual(min(steps), interval / 2, "two pictures in one slot")
        # Every source picture is on screen at the slot of its moment; the last stays a slot.
        self.assertGreaterEqual(out[-1] - out[0] + interval, src[-1] - src[0], "pictures missing at the end")

        def slot_of(moment):
            return out[0] + round((moment - src[0]) * rate) * interval
        # The slots decide where a picture can be: the figure for the record, not a check.
        error = max(abs(slot_of(s) - out[0] - (s - src[0])) for s in src)
        return error, slot_of

    def test_uneven_rv10(self):
        self.convert_everywhere("vfr_rv10.rm")

    def test_uneven_rv20(self):
        self.convert_everywhere("vfr_rv20.rm")

    def test_slide_show(self):
        self.convert_everywhere("slides_rv20.rm")


def src_to_out(src, out, moment):
    """Where the output shows the source picture of `moment`."""
    return out[max(0, bisect_right(src, moment + PRINTED) - 1)]


if __name__ == "__main__":
    unittest.main()
