"""Shared ground of the choice tests: the selector item texts, the fixtures they convert and a
base that converts a table of cases two at a time and checks each output in its own subtest."""

from formats import command_line
from harness import EncoderTest, fixture, run_commands, streams

VIDEO_SOURCE = "rv10_320x240.rm"     # 320 x 240, 25 fps, 2 s
SHORT_VIDEO = "rv10_320x240_1s.rm"   # the same picture for 1 s
SHORT_SECONDS = 1.0
AUDIO_SOURCE = "audio_ac3.ra"        # AC-3 44100 Hz stereo, 2 s
TONE = "sine_quarter.wav"            # 1 kHz at a quarter of full scale, 2 s

AVI = "AVI - Audio Video Interleave (*.avi)"
DIVX = "AVI - DivX Video (*.avi)"
DVD = "DVD MPEG-2 Format (*.vob)"
MP4 = "MP4 - MPEG4 Video (*.mp4)"
AVC = "MP4 - MPEG4 AVC Video (*.mp4)"
MPEG1 = "MPEG-1 Movie (*.mpg)"
RM = "RM - Real Video (*.rm)"
VCD = "Video CD (*.mpg)"
WMV = "WMV - Windows Media Video (*.wmv)"
ASF = "ASF - Advance Streaming Format (*.asf)"
M4A = "M4A - Mpeg4 Audio File (*.m4a)"
MP3 = "MP3 - Mpeg Layer3 Audio (*.mp3)"
OGG = "OGG - Ogg Vorbis Audio (*.ogg)"
RA = "RA - Real Audio (*.ra)"
WAV = "WAV - Waveform Audio (*.wav)"
WMA = "WMA - Windows Media Audio (*.wma)"

EXT = {AVI: "avi", DIVX: "avi", DVD: "vob", MP4: "mp4", AVC: "mp4", MPEG1: "mpg", RM: "rm",
       VCD: "mpg", WMV: "wmv", ASF: "asf", M4A: "m4a", MP3: "mp3", OGG: "ogg", RA: "ra",
       WAV: "wav", WMA: "wma"}

SIZES_STANDARD = ["128 x 96 (SQCIF)", "160 x 120 (QVGA)", "176 x 120", "176 x 144 (QCIF)",
                  "192 x 144", "208 x 176", "220 x 176", "240 x 180", "320 x 200",
                  "320 x 240 (VGA)", "352 x 240", "352 x 288 (CIF)", "480 x 272", "480 x 360",
                  "480 x 480", "480 x 576", "624 x 352", "640 x 352", "640 x 480",
                  "704 x 576 (4CIF)", "720 x 480", "720 x 576"]
SIZES_AVC = ["160 x 112", "320 x 240", "368 x 208"]

BITRATES_RM = ["384  Kbps", "400  Kbps", "600  Kbps", "1200 Kbps", "1800 Kbps", "2200 Kbps",
               "2600 Kbps", "3000 Kbps"]
AUDIO_BITRATES = ["32 Kbps", "40 Kbps", "48 Kbps", "64 Kbps", "80 Kbps", "96 Kbps", "112 Kbps",
                  "128 Kbps", "160 Kbps", "192 Kbps", "224 Kbps", "256 Kbps", "320 Kbps"]

SAMPLING_STANDARD = ["8000 Hz", "16000 Hz", "22050 Hz", "32000 Hz", "44100 Hz", "48000 Hz",
                     "54000 Hz", "96000 Hz"]
SAMPLING_ALTERNATE = ["8000  Hz"] + SAMPLING_STANDARD[1:]

# The rates each encoder can take; an asked rate it cannot take becomes the nearest of these.
# None: the encoder takes any rate.
ENCODER_RATES = {
    "mp3": [8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000],
    "mp2": [16000, 22050, 24000, 32000, 44100, 48000],
    "ac3": [32000, 44100, 48000],
    "aac": [7350, 8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 64000, 88200,
            96000],
    "wma": [8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000],
    "pcm_s16le": None,
}


def accepted_rates(codec, asked):
    """The output rates that count as right for a codec and an asked rate."""
    if codec == "vorbis":
        # The Vorbis library refuses some rates at a given bitrate; accept the asked rate or a
        # neighbour that it does take.
        return {8000: {8000, 11025, 12000, 16000}, 54000: {48000},
                96000: {48000, 96000}}.get(asked, {asked})
    rates = ENCODER_RATES[codec]
    if rates is None:
        return {asked, 48000} if asked == 54000 else {asked}
    nearest = min(rates, key=lambda r: (abs(r - asked), r))
    return {nearest}


def size_of(item):
    text = item.split("(")[0].strip()
    w, h = text.split(" x ")
    return int(w), int(h)


class ChoicesBase(EncoderTest):
    def check_each(self, cases, check, count_frames=False):
        """Converts every case, two at a time, then checks each output in its own subtest.
        A case is (format, source fixture, selector or piece changes, expected value); `check`
        gets the case, the output path and ffprobe's view of it."""
        outs = [self.out(f"{n}.{EXT[case[0]]}") for n, case in enumerate(cases)]
        runs = run_commands([command_line(fmt, fixture(source), out, **changes)
                             for (fmt, source, changes, _), out in zip(cases, outs)],
                            outputs=outs, count_frames=count_frames)
        for case, out, run in zip(cases, outs, runs):
            fmt, source, changes, _ = case
            with self.subTest(fmt=fmt, source=source, **changes):
                self.assertConverted(run, out)
                self.assertIsNotNone(run.probe, "ffprobe cannot read the output")
                check(case, out, run.probe)

    def only_stream(self, info, kind):
        found = streams(info, kind)
        self.assertEqual(len(found), 1, f"{kind} streams")
        return found[0]
