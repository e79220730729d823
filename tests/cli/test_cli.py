"""reelvane-cli as users run it: whole batches with the real encoder, the exit statuses of bad
usage, names that parallel jobs and processes claim, and Ctrl-C. Jobs whose timing matters run a
scripted encoder in a program folder of the test's own (a copy of the program beside it).

CTest passes CLI (the built program, beside the real vtrans), FIXTURES and SAMPLES."""

import json
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

CLI = os.environ["CLI"]
FIXTURES = os.environ["FIXTURES"]
SAMPLES = os.environ["SAMPLES"]


def sample_or(name, fixture):
    """A real file made elsewhere when this checkout has them beside it, else a fixture like it."""
    real = os.path.join(SAMPLES, name)
    return real if os.path.exists(real) else os.path.join(FIXTURES, fixture)
HERE = os.path.dirname(os.path.abspath(__file__))
JSON_KEYS = ["source", "output", "format", "status", "reason", "seconds", "input_bytes", "output_bytes", "check"]
VIDEO = os.path.join(FIXTURES, "rv10_320x240_1s.rm")


def run(argv, timeout=300, **kwargs):
    return subprocess.run(argv, capture_output=True, text=True, timeout=timeout, **kwargs)


def probe(path):
    found = run(["ffprobe", "-v", "error", "-show_entries", "stream=codec_type,codec_name:format=duration",
                 "-of", "json", path])
    return json.loads(found.stdout) if found.returncode == 0 else None


def json_lines(text):
    return [json.loads(line) for line in text.splitlines()]


class CliCase(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="reelvane-cli-")
        self.addCleanup(shutil.rmtree, self.work, True)

    def folder(self, name, files=()):
        """A folder under the test's own with copies of the given files: (source, name) pairs."""
        path = os.path.join(self.work, name)
        os.makedirs(path, exist_ok=True)
        for source, copy_name in files:
            shutil.copyfile(source, os.path.join(path, copy_name))
        return path

    def program_folder_with_scripted_encoder(self):
        app = self.folder("app")
        shutil.copy2(CLI, os.path.join(app, "reelvane-cli"))
        shutil.copy2(os.path.join(HERE, "fake_encoder.py"), os.path.join(app, "vtrans"))
        return os.path.join(app, "reelvane-cli")


class WholeBatches(CliCase):
    def test_a_folder_in_two_parallel_jobs_to_mp3_as_json_lines(self):
        inputs = self.folder("in", [(VIDEO, "b video.rm"),
                                    (os.path.join(FIXTURES, "audio_ac3.ra"), "a tone.RA"),
                                    (sample_or("filetype_realmedia-audio.rm", "rv10_320x240_1s.rm"), "c.rm")])
        with open(os.path.join(inputs, "notes.txt"), "w") as notes:
            notes.write("not media")
        out = os.path.join(self.work, "out", "deeper")
        done = run([CLI, "--format", "MP3", "--jobs", "2", "--json", "--abitrate", "128 kbps", "-o", out, inputs])
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        reports = json_lines(done.stdout)
        self.assertEqual(sorted(os.path.basename(r["source"]) for r in reports), ["a tone.RA", "b video.rm", "c.rm"])
        for report in reports:
            self.assertEqual(list(report), JSON_KEYS)
            self.assertEqual(report["status"], "Done")
            self.assertIsNone(report["reason"])
            self.assertEqual(report["check"], "passed")
            self.assertEqual(report["format"], "MP3 - Mpeg Layer3 Audio (*.mp3)")
            self.assertEqual(report["input_bytes"], os.path.getsize(report["source"]))
            self.assertEqual(report["output_bytes"], os.path.getsize(report["output"]))
            self.assertEqual(os.path.dirname(report["output"]), out)
            streams = probe(report["output"])
            self.assertEqual([s["codec_name"] for s in streams["streams"]], ["mp3"], report["output"])

    def test_same_choices_as_the_window_reach_the_encoder(self):
        inputs = self.folder("in", [(VIDEO, "clip.rm")])
        done = run([CLI, "-f", "avc", "--size", "320x240", "--letterbox", "none", "-o", self.work + "/out",
                    inputs + "/clip.rm"])
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        streams = probe(os.path.join(self.work, "out", "clip.mp4"))
        self.assertEqual(sorted(s["codec_name"] for s in streams["streams"]), ["aac", "h264"])
        # Not a terminal: one line per finished job, then the counts.
        self.assertEqual(done.stdout.splitlines()[-1], "1 done, 0 failed or stopped")
        self.assertTrue(done.stdout.startswith("Done"), done.stdout)

    def test_a_file_that_cannot_be_converted_fails_and_leaves_nothing(self):
        inputs = self.folder("in", [(sample_or("exiftool_Real.rm", "text_named.rm"), "headers only.rm"), (VIDEO, "fine.rm")])
        out = os.path.join(self.work, "out")
        done = run([CLI, "-f", "wav", "--json", "-o", out, inputs])
        self.assertEqual(done.returncode, 1, done.stderr)
        by_name = {os.path.basename(r["source"]): r for r in json_lines(done.stdout)}
        self.assertEqual(by_name["fine.rm"]["status"], "Done")
        self.assertEqual(by_name["headers only.rm"]["status"], "Failed")
        self.assertEqual(by_name["headers only.rm"]["output_bytes"], 0)
        self.assertTrue(by_name["headers only.rm"]["reason"], by_name["headers only.rm"])
        self.assertIsNone(by_name["headers only.rm"]["check"])
        self.assertEqual(by_name["fine.rm"]["check"], "passed")
        self.assertEqual(sorted(os.listdir(out)), ["fine.wav"])

    def test_pictures_without_sound_fail_as_no_sound_and_old_sound_stays_whole(self):
        # RealAudio 1.0 with every packet stamped 0 and no stated length: its 6 s stay 6 s.
        inputs = self.folder("in", [(os.path.join(FIXTURES, "no_sound.rm"), "silent film.rm"),
                                    (os.path.join(FIXTURES, "ra144.ra"), "old tone.ra")])
        done = run([CLI, "-f", "mp3", "--json", "-o", os.path.join(self.work, "out"), inputs])
        self.assertEqual(done.returncode, 1, done.stderr)
        by_name = {os.path.basename(r["source"]): r for r in json_lines(done.stdout)}
        silent, tone = by_name["silent film.rm"], by_name["old tone.ra"]
        self.assertEqual(silent["status"], "Failed")
        self.assertTrue(silent["reason"].startswith("the source has no sound"), silent)
        self.assertEqual((tone["status"], tone["check"]), ("Done", "passed"), tone)
        self.assertAlmostEqual(float(probe(tone["output"])["format"]["duration"]), 6.0, delta=0.35)


class BadUsage(CliCase):
    def test_refused_before_any_work_with_a_clear_message(self):
        inputs = self.folder("in", [(VIDEO, "clip.rm")])
        empty = self.folder("empty", [(VIDEO, "clip.mp4")])
        out = os.path.join(self.work, "out")
        clip = os.path.join(inputs, "clip.rm")
        cases = [
            ([], "no files or folders to convert"),
            (["--bogus", clip], "unknown option --bogus; options: --format"),
            (["-f", "avi", clip], "\"avi\" fits several formats; name one of them:\n"
                                  "  AVI - Audio Video Interleave (*.avi)\n  AVI - DivX Video (*.avi)"),
            (["-f", "flv", clip], "\"flv\" is no format"),
            (["-f", "mp3", "--abitrate", "129", clip], "--abitrate: \"129\" is not a choice of"),
            (["-f", "mp3", "--size", "320x240", clip], "--size: \"MP3 - Mpeg Layer3 Audio (*.mp3)\" has no such setting"),
            ([clip, self.work + "/nothing.rm", self.work + "/nor this.rm"],
             "nothing.rm: does not exist\n" + self.work + "/nor this.rm: does not exist"),
            ([empty], "no RealMedia files"),
            (["-o", "/proc/no/such/folder", clip], "cannot make the output folder /proc/no/such/folder"),
            (["--settings", self.work + "/none.ini", clip], "--settings: cannot read"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                refused = run([CLI, "-o", out] + arguments if "-o" not in arguments else [CLI] + arguments)
                self.assertEqual(refused.returncode, 2, refused.stderr)
                self.assertIn(message, refused.stderr)
                self.assertEqual(refused.stdout, "")
                self.assertFalse(os.path.exists(out) and os.listdir(out), "no work was done")

    def test_help_and_formats(self):
        helped = run([CLI, "--help"])
        self.assertEqual(helped.returncode, 0)
        self.assertIn("Usage: reelvane-cli [OPTIONS] FILE|FOLDER...", helped.stdout)
        listed = run([CLI, "--list-formats"]).stdout.splitlines()
        self.assertEqual(listed[0], "AVI - Audio Video Interleave (*.avi)")
        self.assertIn("Video CD (*.mpg)", listed)
        self.assertNotIn("", listed)


class OutputNames(CliCase):
    def test_same_base_names_and_overwrite_never_lose_a_file(self):
        first = self.folder("one", [(VIDEO, "clip.rm")])
        second = self.folder("two", [(VIDEO, "clip.rmvb")])
        out = self.folder("out")
        with open(os.path.join(out, "clip.wav"), "w") as old:
            old.write("the user's own file")

        kept = run([CLI, "-f", "wav", "-j", "2", "--json", "-o", out, first, second])
        self.assertEqual(kept.returncode, 0, kept.stderr)
        self.assertIn("has the same name as", kept.stderr)
        self.assertEqual(sorted(os.path.basename(r["output"]) for r in json_lines(kept.stdout)),
                         ["clip-1.wav", "clip-2.wav"])
        with open(os.path.join(out, "clip.wav")) as old:
            self.assertEqual(old.read(), "the user's own file")

        replaced = run([CLI, "-f", "wav", "--overwrite", "-o", out, first, second])
        self.assertEqual(replaced.returncode, 0, replaced.stderr)
        self.assertIsNotNone(probe(os.path.join(out, "clip.wav")), "overwritten as asked")
        self.assertIn(f"took the next free name: {out}/clip.wav was written by an earlier job of this run",
                      replaced.stdout)
        self.assertEqual(sorted(os.listdir(out)), ["clip-1.wav", "clip-2.wav", "clip-3.wav", "clip.wav"])

    def test_two_processes_writing_into_one_folder_never_share_a_name(self):
        inputs = self.folder("in", [(VIDEO, f"clip{n}.rm") for n in range(3)])
        out = self.folder("out")
        runs = [subprocess.Popen([CLI, "-f", "wav", "-j", "2", "--json", "-o", out, inputs],
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True) for _ in range(2)]
        outputs = []
        for process in runs:
            stdout, stderr = process.communicate(timeout=300)
            self.assertEqual(process.returncode, 0, stderr)
            outputs += [r["output"] for r in json_lines(stdout)]
        self.assertEqual(len(outputs), 6)
        self.assertEqual(len(set(outputs)), 6)
        self.assertEqual(sorted(os.listdir(out)), sorted(os.path.basename(o) for o in outputs))
        for output in outputs:
            self.assertIsNotNone(probe(output), output)


class Stopping(CliCase):
    def wait_for(self, condition, seconds=60):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if condition():
                return
            time.sleep(0.05)
        self.fail("timed out")

    def test_ctrl_c_stops_our_encoders_only_and_removes_only_what_they_wrote(self):
        program = self.program_folder_with_scripted_encoder()
        inputs = self.folder("in", [(VIDEO, "1 quick.rm"), (VIDEO, "2 slow.rm"), (VIDEO, "3 slow.rm"),
                                    (VIDEO, "4 slow.rm")])
        out = self.folder("out")
        # Another program's process of the encoder's name: it must survive.
        bystander_folder = self.folder("bystander")
        shutil.copy2(shutil.which("sleep"), os.path.join(bystander_folder, "vtrans"))
        bystander = subprocess.Popen([os.path.join(bystander_folder, "vtrans"), "120"])
        self.addCleanup(bystander.kill)

        batch = subprocess.Popen([program, "-f", "wav", "-j", "2", "--json", "-o", out, inputs],
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.wait_for(lambda: all(os.path.exists(os.path.join(out, n)) for n in ("2 slow.wav", "3 slow.wav")))
        time.sleep(0.3)
        batch.send_signal(signal.SIGINT)
        stdout, stderr = batch.communicate(timeout=60)

        self.assertEqual(batch.returncode, 130, stderr)
        self.assertEqual(sorted(os.listdir(out)), ["1 quick.wav"])
        statuses = {os.path.basename(r["source"]): r["status"] for r in json_lines(stdout)}
        self.assertEqual(statuses, {"1 quick.rm": "Done", "2 slow.rm": "Aborted", "3 slow.rm": "Aborted"})
        self.assertIn("not started", stderr)
        self.assertIsNone(bystander.poll(), "another program's encoder was ended")
        leftover = run(["pgrep", "-f", os.path.join(os.path.dirname(program), "vtrans")])
        self.assertEqual(leftover.stdout, "", "our encoders have ended")

    def test_a_source_that_vanishes_after_the_start_fails_alone(self):
        program = self.program_folder_with_scripted_encoder()
        inputs = self.folder("in", [(VIDEO, "1 quick.rm"), (VIDEO, "2 quick.rm")])
        out = self.folder("out")
        batch = subprocess.Popen([program, "-f", "wav", "--json", "-o", out, inputs],
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.wait_for(lambda: os.path.exists(os.path.join(out, "1 quick.wav")))
        os.remove(os.path.join(inputs, "2 quick.rm"))
        stdout, stderr = batch.communicate(timeout=60)
        self.assertEqual(batch.returncode, 1, stderr)
        reports = {os.path.basename(r["source"]): r for r in json_lines(stdout)}
        self.assertEqual(reports["1 quick.rm"]["status"], "Done")
        self.assertEqual(reports["2 quick.rm"]["status"], "Failed")
        self.assertEqual(reports["2 quick.rm"]["reason"], "the source file is gone")
        self.assertEqual(os.listdir(out), ["1 quick.wav"])


if __name__ == "__main__":
    unittest.main()
