"""reelvane-cli as users run it: whole batches with the real encoder, the exit statuses of bad
usage, names that parallel jobs and processes claim, and Ctrl-C. Jobs whose timing matters run a
scripted encoder in a program folder of the test's own (a copy of the program beside it).

CTest passes CLI (the built program, beside the real vtrans), FIXTURES and SAMPLES."""

import json
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

CLI = os.environ["CLI"]
FIXTURES = os.environ["FIXTURES"]
SAMPLES = os.environ["SAMPLES"]
HERE = os.path.dirname(os.path.abspath(__file__))
JSON_KEYS = ["type", "source", "output", "format", "status", "reason", "seconds", "input_bytes", "output_bytes", "check"]
VIDEO = os.path.join(FIXTURES, "rv10_320x240_1s.rm")
NOBODY = 65534


def sample_or(name, fixture):
    """A real file made elsewhere when this checkout has them beside it, else a fixture like it."""
    real = os.path.join(SAMPLES, name)
    return real if os.path.exists(real) else os.path.join(FIXTURES, fixture)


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

    def as_nobody_when_root(self, argv, program, inputs, out):
        """argv run as nobody when the test runs as the superuser, whom permissions do not bind:
        nobody may enter the test's folders, read the program and the inputs, and write into out."""
        if os.geteuid() != 0:
            return argv
        for folder in (self.work, os.path.dirname(program), inputs):
            os.chmod(folder, 0o755)
        os.chown(out, NOBODY, NOBODY)
        return ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"] + argv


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

    def test_a_name_that_is_not_utf8_is_found_through_its_hex_key(self):
        # A collection from an old Windows machine: "café" in Latin-1, in the folder and file names.
        inputs = os.fsencode(self.work) + b"/caf\xe9 in"
        os.makedirs(inputs)
        source = inputs + b"/caf\xe9.rm"
        shutil.copyfile(VIDEO, source)
        out = os.fsencode(self.work) + b"/caf\xe9 out"
        # The messages on standard error name the files as they are, bytes and all.
        done = run([os.fsencode(CLI), b"-f", b"mp3", b"--json", b"-o", out, source], errors="surrogateescape")
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        [report] = json_lines(done.stdout)
        self.assertEqual(report["status"], "Done")
        self.assertEqual(os.path.basename(report["source"]), "caf\ufffd.rm")
        self.assertEqual(bytes.fromhex(report["source_hex"]), source)
        output = bytes.fromhex(report["output_hex"])
        self.assertEqual(output, out + b"/caf\xe9.mp3")
        self.assertEqual(report["output_bytes"], os.path.getsize(output))
        self.assertFalse(os.path.exists(report["output"]))
        self.assertEqual(sorted(os.listdir(os.fsencode(self.work))), [b"caf\xe9 in", b"caf\xe9 out"])
        found = subprocess.run([b"ffprobe", b"-v", b"error", b"-show_entries", b"stream=codec_name", b"-of",
                                b"csv=p=0", output], capture_output=True, text=True)
        self.assertEqual(found.stdout.split(), ["mp3"])
        # A UTF-8 name has no second key.
        plain = run([CLI, "-f", "mp3", "--json", "-o", self.work + "/plain", VIDEO])
        self.assertEqual(list(json_lines(plain.stdout)[0]), JSON_KEYS)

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
        self.assertIsNone(by_name["headers only.rm"]["output"], "it wrote nothing")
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
            (["-f", "mpeg4", clip], "\"mpeg4\" fits several formats; name one of them:\n"
                                    "reelvane-cli:   mp4-mpeg4  MP4 - MPEG4 Video (*.mp4)\n"
                                    "reelvane-cli:   mp4  MP4 - MPEG4 AVC Video (*.mp4)"),
            (["-f", "h.264", clip], "\"h.264\" fits several formats; name one of them:\n"
                                    "reelvane-cli:   mp4  MP4 - MPEG4 AVC Video (*.mp4)\n"
                                    "reelvane-cli:   mkv  MKV - Matroska H.264 Video (*.mkv)\n"),
            (["--skip-existing", "--overwrite", clip], "--skip-existing and --overwrite contradict each other"),
            (["--quiet", "--verbose", clip], "--quiet and --verbose contradict each other"),
            (["--dry-run=no", clip], "--dry-run takes no value"),
            (["--list-values", "h264"], "--list-values: \"h264\" fits several formats"),
            (["--list-values", "flv"], "--list-values: \"flv\" is no format"),
            (["--list-values"], "--list-values needs a value"),
            (["-f", "flv", clip], "\"flv\" is no format"),
            (["-f", "mp3", "--abitrate", "129", clip], "--abitrate: \"129\" is not a choice of"),
            (["-f", "mp3", "--size", "320x240", clip], "--size: \"MP3 - Mpeg Layer3 Audio (*.mp3)\" has no such setting"),
            ([clip, self.work + "/nothing.rm", self.work + "/nor this.rm"],
             "nothing.rm: does not exist\nreelvane-cli: " + self.work + "/nor this.rm: does not exist"),
            ([empty], "no RealMedia files"),
            ([self.work + "/gone\x1b[2J\nname.rm"], "/gone\\x1b[2J\\x0aname.rm: does not exist"),
            (["-o", "/proc/no/such/folder", clip], "cannot make the output folder /proc/no/such/folder"),
            (["--settings", self.work + "/none.ini", clip], "--settings: cannot read"),
            (["--settings", self.work, clip], "--settings: cannot read " + self.work + ": Is a directory"),
        ] + [(["--settings", path, clip], "--settings: " + path + " is no settings file: " + why)
             for path, why in self.files_that_are_no_settings_files()]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                refused = run([CLI, "-o", out] + arguments if "-o" not in arguments else [CLI] + arguments)
                self.assertEqual(refused.returncode, 2, refused.stderr)
                self.assertIn(message, refused.stderr)
                self.assertEqual(refused.stdout, "")
                self.assertFalse(os.path.exists(out) and os.listdir(out), "no work was done")
                for line in refused.stderr.splitlines():
                    self.assertTrue(line.startswith("reelvane-cli: "), line)

    def files_that_are_no_settings_files(self):
        """(path, reason) of files that --settings must refuse."""
        made = []
        for name, content, why in [
                ("nul.ini", bytes(4096), "it holds NUL bytes"),
                ("binary.ini", bytes(range(256)) * 16, "it holds NUL bytes"),
                ("random.ini", bytes((i * 7919 + 13) % 255 + 1 for i in range(4096)), "it has none of the sections"),
                ("notes.ini", b"OutputDir=/elsewhere\nnotes for later\n", "it has none of the sections"),
                ("big.ini", b"[General]\nOutputDir=/x\n" + b"x" * (1024 * 1024), "it is larger than 1 MiB")]:
            path = os.path.join(self.work, name)
            with open(path, "wb") as file:
                file.write(content)
            made.append((path, why))
        return made

    def test_a_huge_settings_file_is_refused_without_being_read(self):
        huge = os.path.join(self.work, "huge.ini")
        with open(huge, "wb") as file:
            file.truncate(1 << 30)  # sparse: a gibibyte that takes no room
        # Spawned and waited for by hand: the wait gives the program's peak memory.
        stderr_path = os.path.join(self.work, "stderr")
        with open(stderr_path, "wb") as err, open(os.devnull, "wb") as out:
            pid = os.posix_spawn(CLI, [CLI, "--settings", huge, "-o", os.path.join(self.work, "out"), VIDEO],
                                 os.environ, file_actions=[(os.POSIX_SPAWN_DUP2, out.fileno(), 1),
                                                           (os.POSIX_SPAWN_DUP2, err.fileno(), 2)])
        _, status, usage = os.wait4(pid, 0)
        with open(stderr_path) as err:
            message = err.read()
        self.assertEqual(os.waitstatus_to_exitcode(status), 2, message)
        # Reading the file whole took 2 GB; the program itself needs about 12 MB.
        self.assertLess(usage.ru_maxrss, 256 * 1024, "peak memory in KiB: the file was read")
        self.assertIn("is no settings file: it is larger than 1 MiB", message)

    def test_help_and_formats(self):
        helped = run([CLI, "--help"])
        self.assertEqual(helped.returncode, 0)
        self.assertIn("Usage: reelvane-cli [OPTIONS] FILE|FOLDER...", helped.stdout)
        listed = dict(line.split("\t") for line in run([CLI, "--list-formats"]).stdout.splitlines())
        self.assertEqual(list(listed)[0], "AVI - Audio Video Interleave (*.avi)")
        self.assertEqual(listed["Video CD (*.mpg)"], "vcd")
        self.assertEqual(listed["MP4 - MPEG4 AVC Video (*.mp4)"].split()[0], "mp4")
        self.assertTrue(all(listed.values()), "every format has a short form")

    def test_format_names_as_people_type_them(self):
        out = os.path.join(self.work, "out")
        taken = run([CLI, "-n", "-f", "mkv", "-o", out, VIDEO])
        self.assertEqual(taken.returncode, 0, taken.stderr)
        self.assertIn("--format mkv is MKV - Matroska H.264 Video (*.mkv); "
                      "for MKV - Matroska HEVC Video (*.mkv) name mkv-hevc", taken.stderr)
        self.assertIn(".mkv", taken.stdout)
        quiet = run([CLI, "-n", "-q", "-f", "mkv", "-o", out, VIDEO])
        self.assertNotIn("--format mkv is", quiet.stderr)
        typo = run([CLI, "-f", "mp33", "-o", out, VIDEO])
        self.assertEqual(typo.returncode, 2)
        self.assertIn("\"mp33\" is no format; did you mean mp3?", typo.stderr)

    def test_list_values_of_a_format(self):
        listed = run([CLI, "--list-values", "mp3"])
        self.assertEqual(listed.returncode, 0, listed.stderr)
        lines = listed.stdout.splitlines()
        self.assertEqual(lines[0], "MP3 - Mpeg Layer3 Audio (*.mp3)")
        self.assertIn("--vcodec: none for this format", lines)
        bitrates = lines[lines.index("--abitrate") + 1:lines.index("--channels")]
        self.assertIn("  192 Kbps   (default)", bitrates)
        self.assertEqual(sum(line.endswith("(default)") for line in bitrates), 1)
        self.assertTrue(all(line.startswith("  ") for line in bitrates), bitrates)
        self.assertEqual(lines[-2:], ["--volume", "  0 to 10   (default 5)"])


class Presets(CliCase):
    """The presets the window saves, read from the user's configuration folder."""

    def preset(self, file_name, **changed):
        lines = {"OutputFormat": '"MP3 - Mpeg Layer3 Audio (*.mp3)"', "VideoCodec": '""', "VideoSize": '""',
                 "VideoBitrate": '""', "VideoFramerate": '""', "AudioCodec": '"mp3"',
                 "AudioBitrate": '"128 Kbps"', "AudioChannels": '"Mono"', "SamplingRate": '"22050 Hz"',
                 "AspectRatio": '"Original "', "LetterBox": '"LetterBox"', "Volume": "8",
                 "OutputFolder": f'"{self.work}/car"', "KeepFolders": "0"}
        lines.update(changed)
        folder = os.path.join(self.work, "config", "Reelvane", "presets")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, file_name), "w") as f:
            f.write("[Preset]\n" + "".join(f"{key}={value}\n" for key, value in lines.items() if value is not None))

    def cli(self, *arguments):
        return run([CLI, *arguments], env={**os.environ, "XDG_CONFIG_HOME": os.path.join(self.work, "config")})

    def call(self, *arguments):
        """The encoder call of a dry run over one file."""
        shown = self.cli(*arguments, "-n", VIDEO)
        self.assertEqual(shown.returncode, 0, shown.stderr)
        lines = shown.stdout.splitlines()
        return lines[0], shlex.split(lines[1])

    def test_a_preset_starts_the_batch_and_the_options_given_win(self):
        self.preset("Car Music.ini")
        self.preset("a%2Fb.ini")
        self.preset("notes.txt")
        listed = self.cli("--list-presets")
        self.assertEqual((listed.returncode, listed.stdout), (0, "a/b\nCar Music\n"))

        head, command = self.call("--preset", "car music")  # capitals ignored, as in the window
        self.assertEqual(head, f"{VIDEO} -> {self.work}/car/rv10_320x240_1s.mp3")
        for option, value in (("-ab", "128"), ("-ar", "22050"), ("-ac", "1 (mono)"), ("-vol_factor", "80")):
            self.assertEqual(command[command.index(option) + 1], value, command)

        head, command = self.call("--preset", "Car Music", "--abitrate", "320", "-o", self.work + "/other")
        self.assertEqual(head, f"{VIDEO} -> {self.work}/other/rv10_320x240_1s.mp3")
        self.assertEqual(command[command.index("-ab") + 1], "320")
        self.assertEqual(command[command.index("-ar") + 1], "22050")

        # A preset that keeps folders keeps them for a folder named here.
        self.preset("Tree.ini", KeepFolders="1")
        inputs = self.folder("albums/Side A", [(VIDEO, "01.rm")])
        shown = self.cli("--preset", "Tree", "-n", os.path.dirname(inputs))
        self.assertEqual(shown.returncode, 0, shown.stderr)
        self.assertEqual(shown.stdout.splitlines()[0], f"{inputs}/01.rm -> {self.work}/car/albums/Side A/01.mp3")

    def test_a_missing_or_damaged_preset_is_refused_before_any_work(self):
        refused = self.cli("--preset", "Car Music", VIDEO)
        self.assertEqual(refused.returncode, 2)
        self.assertIn('no preset is named "Car Music"; none is saved', refused.stderr)

        self.preset("Car Music.ini", AudioBitrate='"999 Kbps"')
        self.preset("Old.ini", Volume=None)
        for name, why in (("Car Music", 'its AudioBitrate "999 Kbps" is not a choice of "MP3 - Mpeg Layer3 Audio '
                                        '(*.mp3)"'),
                          ("Old", "it has no Volume line")):
            refused = self.cli("--preset", name, "-o", self.work + "/out", VIDEO)
            self.assertEqual(refused.returncode, 2, refused.stderr)
            self.assertIn(f'the preset "{name}"', refused.stderr)
            self.assertIn(f") cannot be applied: {why}", refused.stderr)
            self.assertFalse(os.path.exists(self.work + "/out"))
        unknown = self.cli("--preset", "Bus", VIDEO)
        self.assertEqual(unknown.stderr.splitlines()[1:], ["reelvane-cli:   Car Music", "reelvane-cli:   Old"])


class RunningAgainAndLookingFirst(CliCase):
    def test_skip_existing_converts_only_what_is_missing(self):
        inputs = self.folder("in", [(VIDEO, "a.rm"), (VIDEO, "b.rm")])
        out = self.folder("out")
        first = run([CLI, "-f", "wav", "-o", out, os.path.join(inputs, "a.rm")])
        self.assertEqual(first.returncode, 0, first.stderr)
        made = os.stat(os.path.join(out, "a.wav")).st_mtime_ns

        again = run([CLI, "-f", "wav", "--skip-existing", "-j", "2", "--json", "-o", out, inputs])
        self.assertEqual(again.returncode, 0, again.stderr)
        reports = {os.path.basename(r["source"]): r for r in json_lines(again.stdout)}
        self.assertEqual(reports["a.rm"]["status"], "Skipped")
        self.assertIsNone(reports["a.rm"]["output"])
        self.assertIn(os.path.join(out, "a.wav"), reports["a.rm"]["reason"])
        self.assertEqual(reports["b.rm"]["status"], "Done")
        self.assertEqual(sorted(os.listdir(out)), ["a.wav", "b.wav"])
        self.assertEqual(os.stat(os.path.join(out, "a.wav")).st_mtime_ns, made)

        plain = run([CLI, "-f", "wav", "--skip-existing", "-o", out, inputs])
        self.assertEqual(plain.returncode, 0, plain.stderr)
        self.assertEqual(plain.stdout.splitlines()[-1], "0 done, 0 failed or stopped, 2 skipped")
        self.assertEqual(sorted(os.listdir(out)), ["a.wav", "b.wav"])

    def test_skip_existing_does_not_take_a_cut_output_for_a_whole_one(self):
        # What a run killed mid-job leaves: the first half of the output under its own name.
        long_video = os.path.join(FIXTURES, "rv20_640x480_10s.rm")
        inputs = self.folder("in", [(long_video, "cut.rm"), (long_video, "whole.rm")])
        out = self.folder("out")
        first = run([CLI, "-f", "mp3", "-o", out, inputs])
        self.assertEqual(first.returncode, 0, first.stderr)
        cut = os.path.join(out, "cut.mp3")
        os.truncate(cut, os.path.getsize(cut) // 2)

        again = run([CLI, "-f", "mp3", "--skip-existing", "--json", "-o", out, inputs])
        self.assertEqual(again.returncode, 0, again.stderr)
        reports = {os.path.basename(r["source"]): r for r in json_lines(again.stdout)}
        self.assertEqual(reports["whole.rm"]["status"], "Skipped")
        self.assertEqual((reports["cut.rm"]["status"], reports["cut.rm"]["output"]),
                         ("Done", os.path.join(out, "cut-1.mp3")))
        self.assertIn(f"{cut} exists but is not whole", again.stderr)

    def test_dry_run_shows_each_call_and_makes_nothing(self):
        inputs = self.folder("in", [(VIDEO, "clip.rm"), (VIDEO, "taken.rm")])
        out = os.path.join(self.work, "out")
        missing = os.path.join(self.work, "not made")
        shown = run([CLI, "-f", "mp3", "--abitrate", "128", "--dry-run", "-o", missing, inputs])
        self.assertEqual(shown.returncode, 0, shown.stderr)
        self.assertFalse(os.path.exists(missing), "a dry run makes no folder")
        lines = shown.stdout.splitlines()
        head = lines.index(f"{inputs}/clip.rm -> {missing}/clip.mp3")
        command = shlex.split(lines[head + 1])
        self.assertTrue(command[0].endswith("/vtrans"), command)
        self.assertEqual(command[command.index("-i") + 1], "DS:\\\\" + inputs + "/clip.rm")
        self.assertIn("128", command)
        self.assertEqual(command[-1], missing + "/clip.mp3")
        self.assertTrue(lines[-1].startswith("dry run, nothing converted: 2 to convert, 0 failed"), lines[-1])

        # A name that is taken gives the next free one, as the batch would, and nothing is claimed.
        os.makedirs(out)
        with open(os.path.join(out, "taken.mp3"), "w") as old:
            old.write("the user's own")
        as_json = run([CLI, "-f", "mp3", "-n", "--json", "-o", out, inputs])
        self.assertEqual(as_json.returncode, 0, as_json.stderr)
        plans = {os.path.basename(p["source"]): p for p in json_lines(as_json.stdout)}
        self.assertEqual(list(plans["clip.rm"]), ["type", "source", "output", "format", "command"])
        self.assertEqual(plans["taken.rm"]["output"], os.path.join(out, "taken-1.mp3"))
        self.assertEqual(plans["taken.rm"]["command"][-1], os.path.join(out, "taken-1.mp3"))
        self.assertEqual(os.listdir(out), ["taken.mp3"])

        # An empty file fails the plan as it would fail the batch.
        empty = os.path.join(self.folder("empty"), "empty.rm")
        open(empty, "w").close()
        refused = run([CLI, "-f", "mp3", "-n", "--json", "-o", out, empty])
        self.assertEqual(refused.returncode, 1, refused.stderr)
        [plan] = json_lines(refused.stdout)
        self.assertEqual((plan["status"], plan["reason"]), ("Failed", "the file is empty"))

    def test_quiet_and_verbose(self):
        inputs = self.folder("in", [(VIDEO, "clip.rm")])
        out = os.path.join(self.work, "out")
        quiet = run([CLI, "-f", "wav", "--quiet", "-o", out, inputs])
        self.assertEqual(quiet.returncode, 0, quiet.stderr)
        self.assertEqual(quiet.stdout, "1 done, 0 failed or stopped\n")

        verbose = run([CLI, "-f", "wav", "--verbose", "--overwrite", "-o", out, inputs])
        self.assertEqual(verbose.returncode, 0, verbose.stderr)
        said = [line for line in verbose.stdout.splitlines() if line.startswith("[1 of 1] clip.rm: ")]
        self.assertTrue(said and said[0].startswith("[1 of 1] clip.rm: Input #0"), verbose.stdout)
        self.assertTrue(any("time=" in line for line in said), said)   # its progress reports
        self.assertEqual(verbose.stdout.splitlines()[-1], "1 done, 0 failed or stopped")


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


class KeptFolders(CliCase):
    def test_keep_folders_gives_each_folders_files_sub_folders_of_their_own(self):
        tone = os.path.join(FIXTURES, "audio_ac3.ra")
        hostile = os.path.join('-dash "quoted" it\'s', "two\nlines")
        music = self.folder("in/Music")
        for album in ("A/Album1", "A/Album2", hostile, "Blocked"):
            self.folder(os.path.join("in/Music", album), [(tone, "01.ra")])
        loose = os.path.join(self.folder("loose", [(tone, "01.ra")]), "01.ra")
        out = self.folder("out")
        with open(os.path.join(self.folder("out/Music"), "Blocked"), "w") as in_the_way:
            in_the_way.write("a file where a sub-folder would go")
        argv = [CLI, "-f", "wav", "--keep-folders", "--json", "-o", out, music + "/", loose]

        planned = run(argv + ["--dry-run"])
        self.assertEqual(planned.returncode, 0, planned.stderr)
        self.assertEqual(sorted(p["output"] for p in json_lines(planned.stdout))[0], os.path.join(out, "01.wav"))
        self.assertFalse(os.path.exists(os.path.join(out, "Music", "A")), "a dry run makes no folder")

        done = run(argv, timeout=300)
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertNotIn("has the same name as", done.stderr)
        reports = {os.path.relpath(r["source"], self.work): r for r in json_lines(done.stdout)}
        blocked = reports.pop("in/Music/Blocked/01.ra")
        self.assertEqual((blocked["status"], blocked["reason"]),
                         ("Failed", f"cannot make the folder {out}/Music/Blocked: a file of that name is in the way"))
        expected = {"in/Music/A/Album1/01.ra": "Music/A/Album1/01.wav", "in/Music/A/Album2/01.ra": "Music/A/Album2/01.wav",
                    os.path.join("in/Music", hostile, "01.ra"): os.path.join("Music", hostile, "01.wav"),
                    "loose/01.ra": "01.wav"}
        self.assertEqual({source: os.path.relpath(r["output"], out) for source, r in reports.items()}, expected)
        for report in reports.values():
            self.assertEqual(report["status"], "Done", report)
            self.assertIsNotNone(probe(report["output"]), report["output"])

        # Again: the counter and --skip-existing look inside each sub-folder.
        again = run(argv, timeout=300)
        self.assertEqual({os.path.relpath(r["output"], out) for r in json_lines(again.stdout) if r["output"]},
                         {name.replace("01.wav", "01-1.wav") for name in expected.values()})
        skipped = run(argv + ["--skip-existing"], timeout=300)
        self.assertEqual(sorted(r["status"] for r in json_lines(skipped.stdout)), ["Failed"] + ["Skipped"] * 4)


    def test_a_list_of_files_keeps_the_folders_below_the_named_roots(self):
        # What find -print0 hands a cluster task: files one by one, the root named apart. The
        # deepest root that holds a file counts; "Music2" is not below "Music".
        tone = os.path.join(FIXTURES, "audio_ac3.ra")
        for folder in ("in/Music/A/Album1", "in/Music/Live/B", "in/Music2", "in/other"):
            self.folder(folder, [(tone, "01.ra")])
        listed = [os.path.join(self.work, "in", f, "01.ra") for f in ("Music/A/Album1", "Music/Live/B", "Music2", "other")]
        out = self.folder("out")
        planned = subprocess.run([CLI, "-f", "wav", "--json", "--dry-run", "--null", "-o", out,
                                  "--keep-folders-below", os.path.join(self.work, "in/Music"),
                                  "--keep-folders-below", "in/Music/Live", "-"],
                                 input="\0".join(listed).encode() + b"\0", capture_output=True, cwd=self.work)
        self.assertEqual(planned.returncode, 0, planned.stderr)
        outputs = {os.path.relpath(p["source"], self.work): os.path.relpath(p["output"], out)
                   for p in json_lines(planned.stdout.decode())}
        self.assertEqual(outputs, {"in/Music/A/Album1/01.ra": "Music/A/Album1/01.wav",
                                   "in/Music/Live/B/01.ra": "Live/B/01.wav",
                                   "in/Music2/01.ra": "01.wav", "in/other/01.ra": "01-1.wav"})


def in_own_mounts(argv, folder):
    """argv run with folder bind-mounted onto itself in a mount namespace of its own (the process
    itself, not a child, so its id and its end are the caller's), or None when this user cannot."""
    if os.geteuid() != 0 or run(["unshare", "--mount", "--propagation", "private", "true"]).returncode != 0:
        return None
    return ["unshare", "--mount", "--propagation", "private", "sh", "-c",
            'mount --bind "$0" "$0" && exec "$@"', folder] + argv


class UnwritableOutputs(CliCase):
    def test_a_folder_that_takes_no_files_is_refused_at_the_start(self):
        inputs = self.folder("in", [(VIDEO, "clip.rm")])
        out = self.folder("out")
        argv = [CLI, "-f", "wav", "-o", out, inputs]
        if os.geteuid() != 0:
            os.chmod(out, 0o555)
            self.addCleanup(os.chmod, out, 0o755)
            words = "permission denied"
        else:
            argv = in_own_mounts(["sh", "-c", 'mount -o remount,bind,ro "$0" && exec "$@"', out] + argv, out)
            if argv is None:
                self.skipTest("no mount namespace of the test's own")
            words = "read-only file system"
        refused = run(argv, timeout=30)
        self.assertEqual(refused.returncode, 2, refused.stderr)
        self.assertEqual(refused.stderr, f"reelvane-cli: cannot write into {out}: {words}\n")
        self.assertEqual(refused.stdout, "")

    def test_a_name_too_long_fails_its_job_alone_and_touches_nothing(self):
        # 252 characters and ".rm" make a name the system takes; with ".wav" it is one too long.
        # With 250 the plain name fits, but it is the user's file, and the numbered one is too long.
        long_name, users_name = "n" * 252, "u" * 250
        inputs = self.folder("in", [(VIDEO, long_name + ".rm"), (VIDEO, users_name + ".rm"), (VIDEO, "fine.rm")])
        out = self.folder("out")
        with open(os.path.join(out, users_name + ".wav"), "w") as users:
            users.write("the user's own file")
        done = run([CLI, "-f", "wav", "--json", "-o", out, inputs], timeout=120)
        self.assertEqual(done.returncode, 1, done.stderr)
        reports = {os.path.basename(r["source"]): r for r in json_lines(done.stdout)}
        for name in (long_name, users_name):
            self.assertEqual(reports[name + ".rm"]["status"], "Failed")
            self.assertEqual(reports[name + ".rm"]["reason"], "the output name is too long")
            self.assertEqual(reports[name + ".rm"]["output_bytes"], 0)
        self.assertEqual(reports["fine.rm"]["status"], "Done")
        self.assertEqual(sorted(os.listdir(out)), sorted(["fine.wav", users_name + ".wav"]))
        with open(os.path.join(out, users_name + ".wav")) as users:
            self.assertEqual(users.read(), "the user's own file")

    def test_a_folder_that_stops_taking_files_fails_each_job_and_signals_end_the_program_at_once(self):
        # The folder's permission is taken away mid-batch (from a user other than the superuser,
        # whom permissions do not bind): the jobs after that fail one after another on it, and
        # SIGTERM amid them ends the program within two seconds.
        program = self.program_folder_with_scripted_encoder()
        inputs = self.folder("in", [(VIDEO, "000 quick.rm")])
        for n in range(1, 200):
            os.link(os.path.join(inputs, "000 quick.rm"), os.path.join(inputs, f"{n:03} quick.rm"))
        out = self.folder("out")
        argv = [program, "-f", "wav", "--json", "-o", out, inputs]
        argv = self.as_nobody_when_root(argv, program, inputs, out)
        self.addCleanup(os.chmod, out, 0o755)
        batch = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, cwd=self.work)
        self.addCleanup(lambda: batch.poll() is None and batch.kill())
        # Read all along: a full pipe would hold the program in a write.
        errors = []
        error_reader = threading.Thread(target=lambda: errors.append(batch.stderr.read()))
        error_reader.start()
        deadline = time.monotonic() + 60
        while len(os.listdir(out)) < 2 and time.monotonic() < deadline:
            time.sleep(0.05)
        os.chmod(out, 0o555)
        # The reports as they come, until a few jobs have failed on the folder.
        lines = []
        reader = threading.Thread(target=lambda: lines.extend(iter(batch.stdout.readline, "")))
        reader.start()
        while sum('"Failed"' in line for line in lines) < 3 and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertIsNone(batch.poll(), "the batch was still busy")
        signalled = time.monotonic()
        batch.send_signal(signal.SIGTERM)
        batch.wait(timeout=30)
        took = time.monotonic() - signalled
        reader.join()
        error_reader.join()
        stderr = errors[0]
        print(f"\nended {took:.2f} s after SIGTERM", file=sys.stderr)
        self.assertLess(took, 2.0)
        self.assertEqual(batch.returncode, 128 + signal.SIGTERM, stderr)
        reports = json_lines("".join(lines))
        failed = [r for r in reports if r["status"] == "Failed"]
        self.assertGreaterEqual(len(failed), 3)
        for report in failed:
            self.assertEqual(report["reason"], f"cannot write into {out}: permission denied")
            self.assertIsNone(report["output"])
        done = sorted(os.path.basename(r["output"]) for r in reports if r["status"] == "Done")
        self.assertEqual(sorted(os.listdir(out)), done, "only whole outputs are left")
        # Every job has its line, those that the signal kept from starting too.
        self.assertEqual(len(reports), 200)
        self.assertIn("Not started", [r["status"] for r in reports], "the signal ended the batch before its end")


class FaultsMidJob(CliCase):
    def test_a_disk_that_fills_mid_file_says_so_and_leaves_nothing_half_written(self):
        # Half a minute of sound is 5 MB as WAV; the output folder is a 3 MB file system of the
        # test's own, so the disk fills when the first megabytes are written.
        if os.geteuid() != 0 or run(["unshare", "--mount", "--propagation", "private", "true"]).returncode != 0:
            self.skipTest("a file system of the test's own needs root and a mount namespace")
        inputs = self.folder("in")
        made = run(["ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=176x144:rate=15:duration=30", "-f",
                    "lavfi", "-i", "sine=duration=30", "-c:v", "rv10", "-c:a", "ac3", os.path.join(inputs, "long.rm")])
        self.assertEqual(made.returncode, 0, made.stderr)
        out = self.folder("out")
        script = 'mount -t tmpfs -o size=3m tmpfs "$0" || exit 99; "$@"; rc=$?; ls -A "$0" > "$0.left"; exit $rc'
        done = run(["unshare", "--mount", "--propagation", "private", "sh", "-c", script, out,
                    CLI, "-f", "wav", "--json", "-o", out, inputs], timeout=120)
        self.assertEqual(done.returncode, 1, done.stderr)
        [report] = json_lines(done.stdout)
        self.assertEqual(report["status"], "Failed")
        self.assertEqual(report["reason"], "no space left on the output's disk (error: cannot write the output: "
                                           "no space left on the device [ENOSPC])")
        self.assertIsNone(report["output"])
        self.assertEqual(report["output_bytes"], 0)
        with open(out + ".left") as left:
            self.assertEqual(left.read(), "", "the failed job left its output")


class SourcesAsTheyAre(CliCase):
    """A source that no encoder could read is told as what it is, and no encoder starts for it."""

    def starts(self, program):
        try:
            with open(os.path.join(os.path.dirname(program), "starts")) as starts:
                return starts.read().splitlines()
        except FileNotFoundError:
            return []

    def test_a_source_this_user_may_not_read_says_so(self):
        # The superuser is not bound by permissions: the program runs as nobody then, on copies in
        # a folder of the test's own that nobody can reach.
        program = self.program_folder_with_scripted_encoder()
        inputs = self.folder("in", [(VIDEO, "closed.rm"), (VIDEO, "fine.rm")])
        locked = self.folder("locked", [(VIDEO, "inside.rm")])
        os.chmod(os.path.join(inputs, "closed.rm"), 0)
        os.chmod(locked, 0o700)
        out = self.folder("out")
        argv = [program, "-f", "wav", "-o", out]
        argv = self.as_nobody_when_root(argv, program, inputs, out)
        for source in (os.path.join(locked, "inside.rm"), os.path.join(inputs, "closed.rm")):
            with self.subTest(source=source):
                refused = run(argv + [source, os.path.join(inputs, "fine.rm")], timeout=60)
                self.assertEqual(refused.returncode, 2, refused.stderr)
                self.assertEqual(refused.stderr, f"reelvane-cli: {source}: the source cannot be read: permission denied\n")
                self.assertEqual(refused.stdout, "")
        self.assertEqual(self.starts(program), [])
        self.assertEqual(os.listdir(out), [])

    def test_empty_files_fail_at_once_without_an_encoder(self):
        program = self.program_folder_with_scripted_encoder()
        inputs = self.folder("in", [(VIDEO, "fine quick.rm")])
        for n in range(5):
            open(os.path.join(inputs, f"empty {n}.rm"), "w").close()
        out = self.folder("out")
        done = run([program, "-f", "wav", "--jobs", "2", "--json", "-o", out, inputs], timeout=120)
        self.assertEqual(done.returncode, 1, done.stderr)
        reports = {os.path.basename(r["source"]): r for r in json_lines(done.stdout)}
        self.assertEqual(len(reports), 6)
        self.assertEqual(reports.pop("fine quick.rm")["status"], "Done")
        for name, report in reports.items():
            self.assertEqual((report["status"], report["reason"], report["output"], report["input_bytes"]),
                             ("Failed", "the file is empty", None, 0), name)
        # The fine file's conversion (the media information component measured it), nothing for the
        # empty ones.
        self.assertEqual(len(self.starts(program)), 1, self.starts(program))
        self.assertIn("fine quick.rm", self.starts(program)[0])
        self.assertEqual(os.listdir(out), ["fine quick.wav"])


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
        reports = json_lines(stdout)
        statuses = {os.path.basename(r["source"]): r["status"] for r in reports}
        self.assertEqual(statuses, {"1 quick.rm": "Done", "2 slow.rm": "Aborted", "3 slow.rm": "Aborted",
                                    "4 slow.rm": "Not started"})
        for report in reports:
            if report["status"] != "Done":
                self.assertIsNone(report["output"], report)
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


def size_or_none(path):
    """The file's size, or None while it is not there: the engine may remove it at any moment."""
    try:
        return os.path.getsize(path)
    except FileNotFoundError:
        return None


def children_of(pid):
    """The processes whose parent is pid, by their /proc entries."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                # The name in parentheses may hold blanks; the parent's id is the second field behind it.
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        if parent == pid:
            found.append(int(entry))
    return found


class TheEncodersEndAndTheCheck(CliCase):
    """A job is "Done" only when its encoder ended by itself with status 0 and its output is whole."""

    LONG = os.path.join(FIXTURES, "rv20_640x480_10s.rm")

    def test_an_encoder_killed_from_outside_fails_its_job_and_a_later_run_converts_it(self):
        # SIGKILL as the out-of-memory killer sends it, and SIGTERM, which vtrans catches and names.
        for sig in (signal.SIGKILL, signal.SIGTERM):
            with self.subTest(signal=sig.name):
                self.killed_from_outside(sig)

    def killed_from_outside(self, sig):
        inputs = self.folder(f"in {sig.name}", [(self.LONG, "long.rm")])
        out = self.folder(f"out {sig.name}")
        output = os.path.join(out, "long.mkv")
        # Full HD HEVC keeps each attempt busy for seconds.
        batch = subprocess.Popen([CLI, "--json", "-f", "mkv-hevc", "--size", "1920x1080", "-o", out,
                                  os.path.join(inputs, "long.rm")],
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        killed = set()
        # What the out-of-memory killer does, to this batch's encoder alone, in both attempts, once
        # each has written part of its output.
        while batch.poll() is None:
            if size_or_none(output):
                for child in children_of(batch.pid):
                    if child not in killed:
                        os.kill(child, sig)
                        killed.add(child)
            time.sleep(0.02)
        stdout, stderr = batch.communicate(timeout=60)
        self.assertEqual(len(killed), 2, "the first attempt and its retry in the other mode")
        self.assertEqual(batch.returncode, 1, stderr)
        [report] = json_lines(stdout)
        self.assertEqual(report["status"], "Failed")
        self.assertEqual(report["reason"], f"the encoder was ended from outside (signal {int(sig)})")
        self.assertIsNone(report["output"])
        self.assertIsNone(report["check"])
        self.assertEqual(os.listdir(out), [], "the cut file was removed")

        again = run([CLI, "--json", "--skip-existing", "-f", "mkv-hevc", "-o", out, os.path.join(inputs, "long.rm")])
        self.assertEqual(again.returncode, 0, again.stderr)
        [report] = json_lines(again.stdout)
        self.assertEqual(report["status"], "Done")
        self.assertEqual(report["check"], "passed")
        self.assertAlmostEqual(float(probe(output)["format"]["duration"]), 10, delta=0.3)

    def test_a_source_cut_off_in_the_middle_converts_what_it_holds_with_a_note(self):
        # A broken download: the header states 10 s, the file holds the first half.
        with open(self.LONG, "rb") as whole:
            data = whole.read()
        inputs = self.folder("in")
        with open(os.path.join(inputs, "cut.rm"), "wb") as cut:
            cut.write(data[:len(data) // 2])
        held = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "frame=pts_time", "-select_streams", "v",
                               "-of", "csv=p=0", os.path.join(inputs, "cut.rm")], capture_output=True, text=True)
        held_seconds = float(held.stdout.split()[-1])
        self.assertLess(held_seconds, 7)
        out = self.folder("out")
        done = run([CLI, "--json", "-f", "mkv-h264", "-o", out, inputs])
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        [report] = json_lines(done.stdout)
        self.assertEqual(report["status"], "Done")
        self.assertIsNone(report["reason"])
        self.assertRegex(report["check"], r"^the source ends at [4-6]\.\d s of the 10\.0 s it states$")
        # What ffmpeg decodes of the source is what the output holds.
        self.assertAlmostEqual(float(probe(report["output"])["format"]["duration"]), held_seconds, delta=0.5)


class ProgressLines(CliCase):
    def test_each_running_job_reports_at_most_twice_a_second_beside_the_job_lines(self):
        program = self.program_folder_with_scripted_encoder()
        inputs = self.folder("in", [(VIDEO, "1 slow.rm"), (VIDEO, "2 sl\x1bow.rm"), (VIDEO, "3 quick.rm")])
        out = self.folder("out")
        batch = subprocess.Popen([program, "-f", "wav", "-j", "2", "--progress", "json", "-o", out, inputs],
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        started = time.monotonic()
        lines = []
        while len([line for line in lines if line["type"] == "progress" and line["speed"] is not None]) < 6:
            lines.append(json.loads(batch.stdout.readline()))
        watched = time.monotonic() - started
        batch.send_signal(signal.SIGINT)
        rest, stderr = batch.communicate(timeout=60)
        lines += json_lines(rest)
        self.assertEqual(batch.returncode, 130, stderr)

        progress = [line for line in lines if line["type"] == "progress"]
        self.assertEqual(list(progress[0]), ["type", "job", "source", "percent", "frames", "speed", "seconds_left"])
        self.assertEqual({line["job"] for line in progress}, {1, 2})
        self.assertEqual({os.path.basename(line["source"]) for line in progress}, {"1 slow.rm", "2 sl\x1bow.rm"})
        for job in (1, 2):
            mine = [line for line in progress if line["job"] == job]
            self.assertLessEqual(len(mine), 2 * watched + 2, "at most two lines a second")
            frames = [line["frames"] for line in mine if line["frames"] is not None]
            self.assertEqual(frames, sorted(frames))
            self.assertTrue(all(0 <= line["percent"] <= 100 for line in mine))
            known = [line for line in mine if line["speed"] is not None]
            self.assertTrue(all(line["seconds_left"] > 0 for line in known), known)
        # The finished jobs' lines are there as with --json, every one typed.
        jobs = {os.path.basename(line["source"]): line["status"] for line in lines if line["type"] == "job"}
        self.assertEqual(jobs, {"1 slow.rm": "Aborted", "2 sl\x1bow.rm": "Aborted", "3 quick.rm": "Not started"})
        self.assertEqual({line["type"] for line in lines}, {"progress", "job"})


class ShellCompletion(CliCase):
    def complete(self, *words, cwd=None):
        """What bash offers for the last of the words typed after the program's name."""
        script = run([CLI, "--completion", "bash"]).stdout
        typed = " ".join(shlex.quote(w) for w in ("reelvane-cli",) + words)
        probe = (script + f"\nCOMP_WORDS=({typed}); COMP_CWORD={len(words)}; _reelvane_cli; "
                 'printf "%s\\n" "${COMPREPLY[@]}"')
        completed = run(["bash", "--norc", "-c", probe], cwd=cwd or self.work)
        self.assertEqual(completed.returncode, 0, completed.stderr)
        return [line for line in completed.stdout.splitlines() if line]

    def test_sourced_it_completes_the_program(self):
        script = run([CLI, "--completion", "bash"]).stdout
        shown = run(["bash", "--norc", "-c", script + "\ncomplete -p reelvane-cli"])
        self.assertEqual(shown.stdout.strip(), "complete -o filenames -F _reelvane_cli reelvane-cli", shown.stderr)

    def test_options_and_their_values(self):
        self.folder("clips", [(VIDEO, "a.rm")])
        self.folder("cuts")
        self.folder("-odd", [(VIDEO, "-x.rm")])
        formats = self.complete("-f", "m")
        self.assertTrue({"mp3", "mp4", "mkv", "mov", "mpg", "mp4-hevc"} <= set(formats), formats)
        self.assertTrue(all(f.startswith("m") for f in formats), formats)
        cases = [
            (("--pro",), ["--progress"]),
            (("--progress", ""), ["json"]),
            (("--format", "=", "webm-"), ["webm-vp9", "webm-av1"]),
            (("--list-values", "fla"), ["flac"]),
            (("-o", "c"), ["clips", "cuts"]),  # folders only
            (("-j", ""), []),
            (("--vcodec", ""), []),
            (("--", "-od"), ["-odd"]),
            (("--completion", ""), ["bash", "zsh"]),
        ]
        for words, offered in cases:
            with self.subTest(words=words):
                self.assertEqual(sorted(self.complete(*words)), sorted(offered))
        self.assertEqual(self.complete("clips/"), ["clips/a.rm"])

    @unittest.skipUnless(shutil.which("zsh"), "zsh is not installed")
    def test_zsh_takes_its_script(self):
        script = os.path.join(self.work, "_reelvane-cli")
        with open(script, "w") as written:
            written.write(run([CLI, "--completion", "zsh"]).stdout)
        checked = run(["zsh", "-n", script])
        self.assertEqual(checked.returncode, 0, checked.stderr)
        # Found on the function path as compinit finds it: it is registered for the program.
        probe = ("fpath=(" + shlex.quote(self.work) + " $fpath); autoload -U compinit; compinit -u -d " +
                 shlex.quote(self.work + "/dump") + "; print -r -- $_comps[reelvane-cli]")
        registered = run(["zsh", "-f", "-c", probe], cwd=self.work)
        self.assertEqual(registered.stdout.strip(), "_reelvane-cli", registered.stderr)

    def test_every_option_of_help_is_offered(self):
        helped = run([CLI, "--help"]).stdout
        described = set(re.findall(r"^ {2}(?:(-\w), )? *(--[a-z][\w-]*)", helped, re.M))
        spellings = {s for pair in described for s in pair if s}
        self.assertGreater(len(spellings), 30)
        self.assertEqual(set(self.complete("-")), spellings)


if __name__ == "__main__":
    unittest.main()
