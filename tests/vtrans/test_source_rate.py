"""With the frame rate "Auto" every picture of the source is kept, also when the source's header
states another rate than its timestamps show; PCM keeps a sample rate no compressed codec takes."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from formats import BY_NAME, command_line  # noqa: E402
from harness import (EncoderTest, ffprobe, fixture, frame_count, run_command,  # noqa: E402
                     run_commands, streams)

# 120 pictures at 29.97 a second; the header says 29.
MISLABELLED = "rv10_2997_header29.rm"

AUTO_RATE_FORMATS = ["AVI - Audio Video Interleave (*.avi)", "AVI - DivX Video (*.avi)",
                     "AVI - XviD Video (*.avi)", "MOV - QuickTime Video (*.mov)",
                     "MP4 - MPEG4 Video (*.mp4)", "RM - Real Video (*.rm)",
                     "WMV - Windows Media Video (*.wmv)"]


class SourceRateTest(EncoderTest):
    def test_auto_keeps_every_picture_of_a_mislabelled_source(self):
        source = fixture(MISLABELLED)
        probe = ffprobe(source, count_frames=True)
        video = streams(probe, "video")[0]
        self.assertEqual(video["r_frame_rate"], "29/1", "the fixture no longer shows the fault")
        pictures = int(video["nb_read_packets"])
        outs = [self.out(f"{n}.{BY_NAME[name].ext}") for n, name in enumerate(AUTO_RATE_FORMATS)]
        runs = run_commands([command_line(name, source, out, framerate="Auto")
                             for name, out in zip(AUTO_RATE_FORMATS, outs)],
                            outputs=outs, count_frames=True)
        for name, out, run in zip(AUTO_RATE_FORMATS, outs, runs):
            with self.subTest(name):
                self.assertConverted(run, out)
                # No picture lost; the last one may be held while the sound goes on.
                written = frame_count(streams(run.probe, "video")[0])
                self.assertGreaterEqual(written, pictures)
                self.assertLessEqual(written, pictures + 2)

    def test_wav_keeps_a_rate_that_only_pcm_takes(self):
        out = self.out("rate.wav")
        run = run_command(command_line("WAV - Waveform Audio (*.wav)", fixture("audio_ac3.ra"), out,
                                       samplerate="54000 Hz"))
        info = self.assertConverted(run, out)
        self.assertEqual(int(streams(info, "audio")[0]["sample_rate"]), 54000)


if __name__ == "__main__":
    unittest.main()
