"""Every format, sent with its default command line, writes the container, codecs, frame, rates
and duration that the format stands for, and keeps the source's tags."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from formats import FORMATS, MODERN_FORMATS, command_line  # noqa: E402
from harness import (EncoderTest, MARKER, duration_of, ffprobe, fixture,  # noqa: E402
                     frame_count, frame_rate_value, run_command, run_commands, streams)

SOURCE = "rv10_320x240.rm"       # 320 x 240, 25 fps, 2 s, AC-3 stereo
SOURCE_VIDEO_SECONDS = 2.0

# Audio codecs whose streams carry exactly the bitrate asked for.
CONSTANT_BITRATE_AUDIO = ("mp3", "mp2", "ac3", "wmav1", "wmav2")

# Containers whose stored frame rate is exact; the others keep millisecond timestamps.
EXACT_RATE_CONTAINERS = ("avi", "mpeg", "mov,mp4,m4a,3gp,3g2,mj2")


class RecipeTest(EncoderTest):
    def check_output(self, fmt, info, source_duration):
        fmt_info = info["format"]
        self.assertEqual(fmt_info["format_name"], fmt.container)
        if fmt.brand:
            self.assertIn(fmt_info.get("tags", {}).get("major_brand"), fmt.brand)
        self.assertAlmostEqual(duration_of(info), source_duration, delta=0.2)

        audio = streams(info, "audio")
        self.assertEqual(len(audio), 1, "audio streams")
        self.assertIn(audio[0]["codec_name"], fmt.audio)
        self.assertEqual(int(audio[0]["sample_rate"]), fmt.sample_rate)
        self.assertEqual(audio[0]["channels"], 2)
        if audio[0]["codec_name"] in CONSTANT_BITRATE_AUDIO:
            asked = int(fmt.defaults["abitrate"].split()[0]) * 1000
            self.assertEqual(int(audio[0].get("bit_rate", 0)), asked, "audio bitrate")

        video = streams(info, "video")
        if fmt.video is None:
            self.assertEqual(video, [], "an audio-only format wrote a video stream")
            return
        self.assertEqual(len(video), 1, "video streams")
        v = video[0]
        self.assertIn(v["codec_name"], fmt.video)
        if fmt.video_tag:
            self.assertEqual(v["codec_tag_string"], fmt.video_tag)
        self.assertEqual((v["width"], v["height"]), fmt.frame)
        if fmt.container in EXACT_RATE_CONTAINERS:
            self.assertEqual(v["r_frame_rate"], fmt.rate)
        # The frames must really be there at that rate, not only the label.
        expected_frames = frame_rate_value(fmt.rate) * SOURCE_VIDEO_SECONDS
        self.assertAlmostEqual(frame_count(v), expected_frames, delta=3)

    def test_default_command_of_every_format(self):
        source = fixture(SOURCE)
        source_duration = duration_of(ffprobe(source))
        outs = [self.out(f"{MARKER} {n} out.{fmt.ext}") for n, fmt in enumerate(FORMATS)]
        runs = run_commands([command_line(f, source, o) for f, o in zip(FORMATS, outs)],
                            outputs=outs, count_frames=True)
        for fmt, out, run in zip(FORMATS, outs, runs):
            with self.subTest(fmt.name):
                self.assertConverted(run, out)
                self.assertIsNotNone(run.probe, "ffprobe cannot read the output")
                self.check_output(fmt, run.probe, source_duration)
                if fmt.doctype:
                    with open(out, "rb") as f:
                        self.assertIn(b"\x42\x82" + bytes([0x80 | len(fmt.doctype)]) + fmt.doctype,
                                      f.read(64), "document type")
                if fmt.pack_size:
                    self.assertEqual(os.path.getsize(out) % fmt.pack_size, 0,
                                     f"not made of {fmt.pack_size}-byte packs")

    def test_the_formats_of_today_keep_title_author_and_copyright(self):
        # A RealMedia file with all three tags, as RealProducer wrote them.
        source = self.out("tagged.rm")
        wanted = {"title": "Temptation Rag", "author": "Prince's Military Band",
                  "copyright": "1910 [Columbia A854]"}
        subprocess.run(["ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y",
                        "-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=1",
                        "-f", "lavfi", "-i", "sine=f=440:sample_rate=44100:d=1",
                        "-c:v", "rv10", "-c:a", "ac3"]
                       + [arg for key, value in wanted.items() for arg in ("-metadata", f"{key}={value}")]
                       + ["-f", "rm", source], check=True, timeout=60)
        outs = [self.out(f"tags {n}.{fmt.ext}") for n, fmt in enumerate(MODERN_FORMATS)]
        runs = run_commands([command_line(f, source, o, vsize="320 x 240")
                             for f, o in zip(MODERN_FORMATS, outs)], outputs=outs)
        for fmt, out, run in zip(MODERN_FORMATS, outs, runs):
            with self.subTest(fmt.name):
                self.assertConverted(run, out)
                tags = {k.lower(): v for k, v in run.probe["format"].get("tags", {}).items()}
                for stream in run.probe["streams"]:
                    tags.update({k.lower(): v for k, v in stream.get("tags", {}).items()})
                # MP4 has no author field: the author is kept as the artist, as QuickTime does.
                tags.setdefault("author", tags.get("artist"))
                for key, value in wanted.items():
                    self.assertEqual(tags.get(key), value, key)

    def test_existing_output_is_replaced_without_a_question(self):
        out = self.out("old.mp3")
        with open(out, "wb") as f:
            f.write(b"\xff" * 4_000_000)     # larger than the new file, and not media
        run = run_command(command_line("MP3 - Mpeg Layer3 Audio (*.mp3)", fixture(SOURCE), out))
        info = self.assertConverted(run, out)
        self.assertLess(os.path.getsize(out), 1_000_000, "the old content was not replaced")
        self.assertEqual(streams(info, "audio")[0]["codec_name"], "mp3")

    def test_volume_zero_drops_the_audio_of_a_video_format(self):
        out = self.out("silent.avi")
        run = run_command(command_line("AVI - DivX Video (*.avi)", fixture(SOURCE), out,
                                       volume="0"))
        info = self.assertConverted(run, out)
        self.assertEqual(streams(info, "audio"), [])
        self.assertEqual(len(streams(info, "video")), 1)


if __name__ == "__main__":
    unittest.main()
