"""Every audio choice that a format's selectors can hold is accepted and has its effect:
codecs, bitrates, sample rates (the nearest the codec takes), channels, volume."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from choices_base import (  # noqa: E402
    AUDIO_BITRATES, AUDIO_SOURCE, AVI, ChoicesBase, DVD, M4A, MP3, MPEG1, OGG, RA,
    SAMPLING_ALTERNATE, SAMPLING_STANDARD, SHORT_VIDEO, TONE, WAV, WMA,
    accepted_rates)
from harness import pcm_rms  # noqa: E402


class AudioChoicesTest(ChoicesBase):
    def test_audio_codecs_of_each_list(self):
        table = [(AVI, "pcm_s16le"), (AVI, "mp3"), (AVI, "mp2"), (AVI, "ac3"), (DVD, "mp2"),
                 (MPEG1, "ac3")]
        self.check_each([(fmt, SHORT_VIDEO, {"acodec": codec}, codec) for fmt, codec in table],
                        lambda case, out, info: self.assertEqual(
                            self.only_stream(info, "audio")["codec_name"], case[3]))

    def test_every_audio_bitrate_with_the_picky_encoders(self):
        # Vorbis refuses the low rates and MPEG audio layer 2 refuses 40 kbit/s as given.
        table = ([(OGG, AUDIO_SOURCE, b) for b in AUDIO_BITRATES]
                 + [(MPEG1, SHORT_VIDEO, b) for b in ("32 Kbps", "40 Kbps", "320 Kbps")])
        self.check_each([(fmt, source, {"abitrate": b}, None) for fmt, source, b in table],
                        lambda case, out, info: self.only_stream(info, "audio"))

    def test_every_sample_rate_becomes_the_nearest_the_codec_takes(self):
        # Every item of both lists with the pickiest encoders (AC-3, Vorbis); the limits of
        # the others.
        table = ([(MP3, "mp3", s) for s in ("8000 Hz", "54000 Hz", "96000 Hz")]
                 + [(OGG, "vorbis", s) for s in SAMPLING_STANDARD]
                 + [(RA, "ac3", s) for s in SAMPLING_ALTERNATE]
                 + [(WMA, "wma", s) for s in ("8000  Hz", "54000 Hz", "96000 Hz")]
                 + [(M4A, "aac", s) for s in ("8000  Hz", "54000 Hz", "96000 Hz")]
                 + [(WAV, "pcm_s16le", s) for s in ("8000  Hz", "54000 Hz", "96000 Hz")]
                 + [(DVD, "ac3", s) for s in ("54000 Hz", "96000 Hz")]
                 + [(MPEG1, "mp2", s) for s in ("8000 Hz", "96000 Hz")])

        def check(case, out, info):
            rate = int(self.only_stream(info, "audio")["sample_rate"])
            self.assertIn(rate, case[3])
        cases = []
        for fmt, codec, text in table:
            source = SHORT_VIDEO if fmt in (DVD, MPEG1) else AUDIO_SOURCE
            asked = int(text.split()[0])
            cases.append((fmt, source, {"samplerate": text}, accepted_rates(codec, asked)))
        self.check_each(cases, check)

    def test_mono(self):
        # Stereo is every format's default and is checked with the default commands.
        table = [(AVI, SHORT_VIDEO)] + [(fmt, AUDIO_SOURCE) for fmt in (MP3, OGG, RA, WMA, M4A)]
        self.check_each([(fmt, source, {"channels": "Mono"}, 1) for fmt, source in table],
                        lambda case, out, info: self.assertEqual(
                            self.only_stream(info, "audio")["channels"], 1))

    def test_volume_positions_give_the_loudness_of_their_labels(self):
        # Track bar values and the percentages their labels show; "50" is sent explicitly too.
        table = [("2", 20), ("5", 40), ("30", 60), ("40", 80), ("50", 100), ("60", 120),
                 ("70", 140), ("80", 160), ("90", 180), ("100", 200)]
        reference = []
        self.check_each([(WAV, TONE, {}, None)],
                        lambda case, out, info: reference.append(pcm_rms(out)))
        self.assertTrue(reference, "the tone at unchanged volume did not convert")
        self.assertGreater(reference[0], 0.2 * 32768 * 0.707, "reference tone too quiet")

        def check(case, out, info):
            self.assertAlmostEqual(pcm_rms(out) / reference[0], case[3], delta=0.03)
        self.check_each([(WAV, TONE, {"AudioChannels": f' -ac "2 (stereo)" -vol_factor "{v}"'},
                          percent / 100) for v, percent in table], check)



if __name__ == "__main__":
    unittest.main()
