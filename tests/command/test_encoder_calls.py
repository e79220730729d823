"""The calls that the settings build, started as the engine starts them (from the argument list),
through the real vtrans: every format with its default choices and with a changed item in every
selector it fills gives the container, codecs, frame, rate and sample rate asked for; hostile file
names reach the encoder as single arguments; an output folder that cannot be made stops the build."""

import json
import os
import subprocess
import sys
import unittest
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "vtrans"))

from formats import BY_NAME, FORMATS  # noqa: E402
from harness import (EncoderTest, VTRANS, ffprobe, fixture, frame_count,  # noqa: E402
                     frame_rate_value, opus_input_rate, run_vtrans, streams)

PRINT_CALL = os.environ.get("PRINT_CALL", "")
SOURCE = "rv10_320x240_1s.rm"     # 320 x 240, 25 fps, 1 s, AC-3 48 kHz stereo
SOURCE_SECONDS = 1.0

# Containers that store the frame rate exactly; the others keep millisecond timestamps, where the
# number of pictures tells the rate.
EXACT_RATE_CONTAINERS = ("avi", "mpeg", "mov,mp4,m4a,3gp,3g2,mj2")


def encoder_call(fmt, source, out_folder, choices=None, directshow=True, row="320 x 240"):
    """(output path, command text, arguments) of one build, or the failed run."""
    argv = [PRINT_CALL, "--app-folder", os.path.dirname(VTRANS) + "/",
            "--encoder", os.path.basename(VTRANS), "--output-folder", out_folder,
            "--source", source, "--row-size", row, "--format", fmt]
    for selector, item in (choices or {}).items():
        argv += ["--choose", f"{selector}={item}"]
    if directshow:
        argv.append("--directshow")
    done = subprocess.run(argv, capture_output=True, timeout=30)
    if done.returncode != 0:
        return done
    fields = [os.fsdecode(f) for f in done.stdout.split(b"\0")[:-1]]
    return fields[0], fields[1], fields[2:]


@dataclass
class Expected:
    video: frozenset = None        # None: no video stream
    audio: frozenset = frozenset()
    frame: tuple = None
    rate: str = None
    sample_rate: int = 0


def _f(*names):
    return frozenset(names)


# Per format, a changed item in every selector it fills (one-item lists cannot change), and what the
# output must then show. Formats whose recipe fixes a value keep it (MPEG-1/2 Movie: 25 fps).
CHANGED = {
    "AVI - Audio Video Interleave (*.avi)": (
        dict(vcodec="H264", vsize="640 x 480", vbitrate="2500 Kbps", framerate="15.0 fps",
             acodec="mp3", abitrate="64 Kbps", samplerate="22050 Hz"),
        Expected(_f("h264"), _f("mp3"), (640, 480), "15/1", 22050)),
    "AVI - DivX Video (*.avi)": (
        dict(vsize="160 x 120", vbitrate="768 Kbps", framerate="25.0 fps", acodec="mp2",
             abitrate="96 Kbps", samplerate="32000 Hz"),
        Expected(_f("mpeg4"), _f("mp2"), (160, 120), "25/1", 32000)),
    # 480 x 272 is wider than the source: bars left and right.
    "AVI - XviD Video (*.avi)": (
        dict(vsize="480 x 272", vbitrate="512 Kbps", framerate="29.97 fps", acodec="mp2",
             abitrate="192 Kbps", samplerate="44100 Hz"),
        Expected(_f("mpeg4"), _f("mp2"), (480, 272), "30000/1001", 44100)),
    "DVD (*.vob)": (
        dict(vsize="352 x 240", framerate="25 fps [PAL]", acodec="mp2", abitrate="192 Kbps",
             samplerate="44100 Hz"),
        Expected(_f("mpeg2video"), _f("mp2"), (352, 240), "25/1", 44100)),
    "DVD MPEG-2 Format (*.vob)": (
        dict(vsize="704 x 576 (4CIF)", framerate="23.976 fps [NTSC]", acodec="mp2",
             abitrate="256 Kbps", samplerate="44100 Hz"),
        Expected(_f("mpeg2video"), _f("mp2"), (704, 576), "24000/1001", 44100)),
    "MOV - QuickTime Video (*.mov)": (
        dict(vsize="176 x 144 (QCIF)", vbitrate="512 Kbps", framerate="30.0 fps",
             abitrate="96 Kbps", samplerate="32000 Hz"),
        Expected(_f("mpeg4"), _f("aac"), (176, 144), "30/1", 32000)),
    "MP4 - MPEG4 Video (*.mp4)": (
        dict(vcodec="H264", vsize="352 x 288 (CIF)", vbitrate="640 Kbps", framerate="14.985 fps",
             abitrate="160 Kbps", samplerate="22050 Hz"),
        Expected(_f("h264"), _f("aac"), (352, 288), "15000/1001", 22050)),
    "MP4 - MPEG4 AVC Video (*.mp4)": (
        dict(vsize="320 x 240", vbitrate="512 Kbps", abitrate="128 Kbps", samplerate="32000 Hz"),
        Expected(_f("h264"), _f("aac"), (320, 240), "30000/1001", 32000)),
    "MPEG-1 Movie (*.mpg)": (
        dict(vsize="640 x 480", vbitrate="2500 Kbps", framerate="15.0 fps", acodec="ac3",
             abitrate="192 Kbps", samplerate="44100 Hz"),
        Expected(_f("mpeg1video"), _f("ac3"), (640, 480), "25/1", 44100)),
    "MPEG-2 Movie (*.mpg)": (
        dict(vsize="720 x 576", vbitrate="192 Kbps", framerate="30.0 fps", acodec="ac3",
             abitrate="96 Kbps", samplerate="32000 Hz"),
        Expected(_f("mpeg2video"), _f("ac3"), (720, 576), "25/1", 32000)),
    # Only RealVideo 1 and 2 fit the container: MPEG4 is written as RealVideo 2.
    "RM - Real Video (*.rm)": (
        dict(vcodec="MPEG4", vsize="352 x 240", vbitrate="1200 Kbps", framerate="15.0 fps",
             abitrate="192 Kbps", samplerate="48000 Hz"),
        Expected(_f("rv20"), _f("ac3"), (352, 240), "15/1", 48000)),
    "Super Video CD (*.mpg)": (
        dict(vsize="352 x 288 (CIF)", framerate="25 fps [PAL]", abitrate="128 Kbps"),
        Expected(_f("mpeg2video"), _f("mp2"), (352, 288), "25/1", 44100)),
    "Video CD (*.mpg)": (
        dict(vsize="352 x 288 (CIF)", framerate="25 fps [PAL]", abitrate="192 Kbps"),
        Expected(_f("mpeg1video"), _f("mp2"), (352, 288), "25/1", 44100)),
    "WMV - Windows Media Video (*.wmv)": (
        dict(vcodec="WMV1X", vsize="640 x 352", vbitrate="1000 Kbps", framerate="25.0 fps",
             abitrate="64 Kbps", samplerate="44100 Hz"),
        Expected(_f("wmv1"), _f("wmav1", "wmav2"), (640, 352), "25/1", 44100)),
    "AAC - Advance Audio Coding (*.aac)": (
        dict(abitrate="96 Kbps", samplerate="22050 Hz"), Expected(None, _f("aac"), sample_rate=22050)),
    "ASF - Advance Streaming Format (*.asf)": (
        dict(vsize="480 x 360", vbitrate="2000 Kbps", framerate="14.985 fps", abitrate="96 Kbps",
             samplerate="22050 Hz"),
        Expected(_f("msmpeg4v3"), _f("mp3"), (480, 360), "15000/1001", 22050)),
    "M4A - Mpeg4 Audio File (*.m4a)": (
        dict(abitrate="64 Kbps", samplerate="32000 Hz"), Expected(None, _f("aac"), sample_rate=32000)),
    "MP3 - Mpeg Layer3 Audio (*.mp3)": (
        dict(abitrate="128 Kbps", samplerate="22050 Hz"), Expected(None, _f("mp3"), sample_rate=22050)),
    "OGG - Ogg Vorbis Audio (*.ogg)": (
        dict(abitrate="96 Kbps", samplerate="44100 Hz"), Expected(None, _f("vorbis"), sample_rate=44100)),
    "RA - Real Audio (*.ra)": (
        dict(abitrate="96 Kbps", samplerate="32000 Hz"), Expected(None, _f("ac3"), sample_rate=32000)),
    "WAV - Waveform Audio (*.wav)": (
        dict(abitrate="64 Kbps", samplerate="54000 Hz"), Expected(None, _f("pcm_s16le"), sample_rate=54000)),
    "WMA - Windows Media Audio (*.wma)": (
        dict(abitrate="64 Kbps", samplerate="32000 Hz"),
        Expected(None, _f("wmav1", "wmav2"), sample_rate=32000)),
    # The formats of today. For Opus the rate is the one it was encoded from (see check).
    "MKV - Matroska H.264 Video (*.mkv)": (
        dict(vsize="640 x 360", vbitrate="1500 Kbps", framerate="15.0 fps", abitrate="96 Kbps",
             samplerate="32000 Hz"),
        Expected(_f("h264"), _f("aac"), (640, 360), "15/1", 32000)),
    "MKV - Matroska HEVC Video (*.mkv)": (
        dict(vsize="640 x 360", vbitrate="Quality 28 (CRF)", framerate="29.97 fps",
             abitrate="64 Kbps", samplerate="24000 Hz"),
        Expected(_f("hevc"), _f("opus"), (640, 360), "30000/1001", 24000)),
    "MP4 - MPEG4 HEVC Video (*.mp4)": (
        dict(vsize="480 x 360", vbitrate="800 Kbps", framerate="30.0 fps", abitrate="160 Kbps",
             samplerate="22050 Hz"),
        Expected(_f("hevc"), _f("aac"), (480, 360), "30/1", 22050)),
    "WEBM - WebM VP9 Video (*.webm)": (
        dict(vsize="854 x 480", vbitrate="1200 Kbps", framerate="14.985 fps",
             abitrate="128 Kbps", samplerate="16000 Hz"),
        Expected(_f("vp9"), _f("opus"), (854, 480), "15000/1001", 16000)),
    "WEBM - WebM AV1 Video (*.webm)": (
        dict(vsize="1280 x 720 (HD)", vbitrate="Quality 38 (CRF)", framerate="23.975 fps",
             abitrate="64 Kbps", samplerate="8000 Hz"),
        Expected(_f("av1"), _f("opus"), (1280, 720), "24000/1001", 8000)),
    "OPUS - Opus Audio (*.opus)": (
        dict(abitrate="64 Kbps", samplerate="12000 Hz"), Expected(None, _f("opus"), sample_rate=12000)),
    "FLAC - Free Lossless Audio Codec (*.flac)": (
        dict(abitrate="320 Kbps", samplerate="96000 Hz"), Expected(None, _f("flac"), sample_rate=96000)),
}


def default_expectation(fmt):
    return Expected(fmt.video, fmt.audio, fmt.frame, fmt.rate, fmt.sample_rate)


class EncoderCallTest(EncoderTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        if not PRINT_CALL or not os.access(PRINT_CALL, os.X_OK):
            raise unittest.SkipTest(f"PRINT_CALL does not name the built program: {PRINT_CALL!r}")

    def convert_all(self, cases):
        """Builds and runs every (format name, choices, expectation) case, two at a time."""
        source = fixture(SOURCE)

        def convert(numbered):
            n, (name, choices, _) = numbered
            folder = self.out(f"case{n}")
            built = encoder_call(name, source, folder, choices)
            if not isinstance(built, tuple):
                return built, None, None
            output, _, arguments = built
            run = run_vtrans(arguments)
            # A failed run is reported by assertConverted, not by ffprobe on half a file.
            finished = run.returncode == 0 and not run.timed_out and os.path.isfile(output)
            info = ffprobe(output, count_frames=True) if finished else None
            return built, run, info

        with ThreadPoolExecutor(max_workers=2) as pool:
            results = list(pool.map(convert, enumerate(cases)))
        for (name, choices, expected), (built, run, info) in zip(cases, results):
            with self.subTest(format=name, **choices):
                self.assertIsInstance(built, tuple, f"the build failed: {built}")
                self.assertConverted(run, built[0])
                self.check(BY_NAME[name], info, expected, built[0])

    def check(self, fmt, info, expected, output):
        self.assertEqual(info["format"]["format_name"], fmt.container)
        audio = streams(info, "audio")
        self.assertEqual(len(audio), 1, "audio streams")
        self.assertIn(audio[0]["codec_name"], expected.audio)
        if audio[0]["codec_name"] == "opus":
            self.assertEqual(opus_input_rate(output), expected.sample_rate)
        else:
            self.assertEqual(int(audio[0]["sample_rate"]), expected.sample_rate)
        video = streams(info, "video")
        if expected.video is None:
            self.assertEqual(video, [], "an audio-only format wrote pictures")
            return
        self.assertEqual(len(video), 1, "video streams")
        v = video[0]
        self.assertIn(v["codec_name"], expected.video)
        self.assertEqual((v["width"], v["height"]), expected.frame)
        if fmt.container in EXACT_RATE_CONTAINERS:
            self.assertEqual(v["r_frame_rate"], expected.rate)
        self.assertAlmostEqual(frame_count(v), frame_rate_value(expected.rate) * SOURCE_SECONDS,
                               delta=3)

    def test_every_format_with_its_default_choices(self):
        self.convert_all([(fmt.name, {}, default_expectation(fmt)) for fmt in FORMATS])

    def test_every_format_with_a_changed_item_in_every_selector_it_fills(self):
        self.assertEqual(sorted(CHANGED), sorted(f.name for f in FORMATS))
        self.convert_all([(name, choices, expected) for name, (choices, expected) in CHANGED.items()])

    def test_hostile_names_reach_the_encoder_as_single_arguments(self):
        # A quote, a leading dash, a line break and non-ASCII letters, in folder and file names.
        folder = self.out('-vn "in"\nü')
        os.mkdir(folder)
        name = '-an "x" -f wav\né'
        source = os.path.join(folder, name + ".rm")
        with open(fixture(SOURCE), "rb") as src, open(source, "wb") as dst:
            dst.write(src.read())
        out_folder = self.out('out "-y"\nö')      # made by the build, one level
        output = out_folder + "/" + name + ".avi"

        built = encoder_call("AVI - DivX Video (*.avi)", source, out_folder, directshow=False)
        self.assertIsInstance(built, tuple, f"the build failed: {built}")
        output_path, text, arguments = built
        self.assertEqual(output_path, output)
        self.assertEqual(text, f'"{VTRANS}" -@ -y  -i "{source}" -vcodec "mpeg4"  -b "1200"  -acodec'
                               f' "mp3"  -ab "128" -ar "48000" -ac "2 (stereo)" -s 320x240 "{output}"')
        expected = [VTRANS, "-@", "-y", "-i", source, "-vcodec", "mpeg4", "-b", "1200", "-acodec",
                    "mp3", "-ab", "128", "-ar", "48000", "-ac", "2 (stereo)", "-s", "320x240",
                    output]
        self.assertEqual(arguments, expected)

        # What a started process receives is exactly that list.
        recorder = self.out("recorder.py")
        record = self.out("received.json")
        with open(recorder, "w") as f:
            f.write("import json, os, sys\n"
                    f"json.dump([os.fsencode(a).hex() for a in sys.argv[1:]], open({record!r}, 'w'))\n")
        subprocess.run([sys.executable, recorder] + arguments[1:], check=True, timeout=30)
        with open(record) as f:
            received = [os.fsdecode(bytes.fromhex(a)) for a in json.load(f)]
        self.assertEqual(received, arguments[1:])

        run = run_vtrans(arguments)
        info = self.assertConverted(run, output)
        self.assertEqual(info["format"]["format_name"], "avi")
        self.assertEqual([s["codec_name"] for s in streams(info, "video")], ["mpeg4"])
        self.assertEqual([s["codec_name"] for s in streams(info, "audio")], ["mp3"])
        self.assertEqual(os.listdir(out_folder), [name + ".avi"])

    def test_an_output_folder_that_cannot_be_made_stops_the_build(self):
        in_the_way = self.out("a file")
        open(in_the_way, "w").close()
        message = ("Fail to create directory. Please choose a different directory \n\r"
                   "and give the directory a new name")
        for folder in (self.out("missing/deeper"), in_the_way):
            with self.subTest(folder=folder):
                failed = encoder_call("MP3 - Mpeg Layer3 Audio (*.mp3)", fixture(SOURCE), folder)
                self.assertNotIsInstance(failed, tuple)
                self.assertEqual(failed.returncode, 3)
                self.assertEqual(failed.stderr.decode(), message)
        self.assertFalse(os.path.exists(self.out("missing")))
        self.assertTrue(os.path.isfile(in_the_way))

    def test_a_taken_name_gets_the_next_number_when_files_are_kept(self):
        folder = self.out("kept")
        os.mkdir(folder)
        for taken in ("clip.mp3", "clip-1.mp3"):
            open(os.path.join(folder, taken), "w").close()
        # Only files take a name: a folder of that name does not.
        os.mkdir(os.path.join(folder, "clip-2.mp3"))
        argv = [PRINT_CALL, "--app-folder", os.path.dirname(VTRANS) + "/", "--encoder",
                os.path.basename(VTRANS), "--output-folder", folder, "--source", "/in/clip.rm",
                "--row-size", "320 x 240", "--format", "MP3 - Mpeg Layer3 Audio (*.mp3)",
                "--keep-existing"]
        done = subprocess.run(argv, capture_output=True, timeout=30, check=True)
        self.assertEqual(os.fsdecode(done.stdout.split(b"\0")[0]), folder + "/clip-2.mp3")


if __name__ == "__main__":
    unittest.main()
