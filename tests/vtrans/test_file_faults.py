"""A file the system will not let the encoder write or read ends the run with an error line that
names the system's cause in brackets, so that the window program tells a full disk from a damaged
input, and no output is left behind. The faults are real: file systems of the test's own in a
mount namespace of its own (a tmpfs that fills, a read-only one, a disk that fails under the
source), a file size limit, and an ordinary user before files that are not his."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from formats import command_line  # noqa: E402
from harness import (VTRANS, EncoderTest, fixture, read_until_progress, run_command, run_vtrans,  # noqa: E402
                     split_command)

AVI = "AVI - Audio Video Interleave (*.avi)"
WAV = "WAV - Waveform Audio (*.wav)"
LONG_SOURCE = "rv20_640x480_10s.rm"   # 1.9 MB as WAV, several as AVI at its own size
NOBODY = 65534
AS_NOBODY = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"]

NO_SPACE = "error: cannot write the output: no space left on the device [ENOSPC]"
READ_ONLY = "error: cannot write the output: read-only file system [EROFS]"
TOO_LARGE = "error: cannot write the output: file too large [EFBIG]"
OUTPUT_DENIED = "error: cannot write the output: permission denied [EACCES]"
SOURCE_DENIED = "error: cannot read input: Error while opening file: permission denied [EACCES]"
SOURCE_MISSING = "error: cannot read input: Error while opening file: no such file or folder [ENOENT]"
SOURCE_FAILED = "error: cannot read input: input/output error [EIO]"
SOURCE_SHORTENED = "error: cannot read input: the file became shorter while it was read [SHORTENED]"
SOURCE_FAILED_AT_OPEN = "error: cannot read input: Error while opening file: input/output error [EIO]"


def can_mount():
    return os.geteuid() == 0 and subprocess.run(
        ["unshare", "--mount", "--propagation", "private", "true"], capture_output=True).returncode == 0


def on_own_tmpfs(options, folder, argv):
    """argv with a tmpfs of these options on folder, in a mount namespace of its own. The mount goes
    with the namespace, so what the run left in it is listed beside it, in folder + ".left"."""
    script = 'mount -t tmpfs -o "$1" tmpfs "$0" || exit 99; shift; "$@"; rc=$?; ls -A "$0" > "$0.left"; exit $rc'
    return ["unshare", "--mount", "--propagation", "private", "sh", "-c", script, folder, options] + argv


def argv_of(fmt, source, output, **changes):
    return split_command(command_line(fmt, source, output, **changes))


class OutputFaultsTest(EncoderTest):
    def left_on(self, folder):
        with open(folder + ".left") as listing:
            return listing.read().split()

    def test_a_disk_that_fills_mid_file_or_is_read_only_names_the_cause(self):
        if not can_mount():
            self.skipTest("mounting a file system of the test's own needs root and a mount namespace")
        # A 1 MiB disk takes the header and the first packets; 10 s of sound or pictures are more.
        cases = [("fills, sound", "size=1m", WAV, {}, NO_SPACE),
                 ("fills, pictures, direct", "size=1m", AVI, {"vsize": "Original Video Size", "row": "640 x 480"},
                  NO_SPACE),
                 ("fills, pictures, tolerant", "size=1m", AVI,
                  {"vsize": "Original Video Size", "row": "640 x 480", "tolerant": True}, NO_SPACE),
                 ("read-only", "size=1m,ro", WAV, {}, READ_ONLY)]
        for label, options, fmt, changes, line in cases:
            with self.subTest(label):
                folder = self.out(label)
                os.mkdir(folder)
                output = os.path.join(folder, "out.wav" if fmt == WAV else "out.avi")
                run = run_vtrans(on_own_tmpfs(options, folder, argv_of(fmt, fixture(LONG_SOURCE), output,
                                                                        **changes)))
                self.assertFailedCleanly(run)
                self.assertEqual(run.returncode, 1, run.describe())
                self.assertEqual(run.lines[-1], line, run.describe())
                self.assertEqual(self.left_on(folder), [], "a failed run left its output")

    def test_a_file_size_limit_names_the_cause(self):
        # The encoder ignores SIGXFSZ itself, so the limit is a failed write and not a killed run.
        output = self.out("limited.wav")
        run = run_command(command_line(WAV, fixture(LONG_SOURCE), output), file_size_limit=300_000)
        self.assertFailedCleanly(run)
        self.assertEqual(run.lines[-1], TOO_LARGE, run.describe())
        self.assertFalse(os.path.exists(output), "a failed run left its output")


class OrdinaryUserTest(EncoderTest):
    """An ordinary user runs a copy of the encoder from a folder he can reach, outside the checkout."""

    def setUp(self):
        super().setUp()
        if os.geteuid() != 0:
            self.skipTest("running as another user needs root")
        self.reachable = tempfile.mkdtemp(prefix="vtrans-faults-")
        self.addCleanup(shutil.rmtree, self.reachable, ignore_errors=True)
        os.chmod(self.reachable, 0o755)
        self.encoder = os.path.join(self.reachable, "vtrans")
        shutil.copy2(VTRANS, self.encoder)

    def place(self, name, mode=0o644, folder_mode=0o755, owner=0):
        """A copy of the short clip as name in a folder of its own with the given modes."""
        folder = os.path.join(self.reachable, name + " folder")
        os.mkdir(folder)
        path = os.path.join(folder, name)
        shutil.copyfile(fixture("rv10_320x240_1s.rm"), path)
        os.chmod(path, mode)
        os.chmod(folder, folder_mode)
        os.chown(folder, owner, owner)
        return path

    def run_as_nobody(self, source, output):
        argv = argv_of(WAV, source, output)
        return run_vtrans(AS_NOBODY + [self.encoder] + argv[1:])

    def test_files_of_another_user_name_the_cause(self):
        output_folder = os.path.join(self.reachable, "out")
        os.mkdir(output_folder)
        os.chown(output_folder, NOBODY, NOBODY)
        # (situation, source, output, line)
        roots = os.path.dirname(self.place("root's.rm"))
        cases = [("a folder he may not write", self.place("clip.rm"), os.path.join(roots, "clip.wav"), OUTPUT_DENIED),
                 ("a source he may not read", self.place("locked.rm", mode=0o000), None, SOURCE_DENIED),
                 ("a source in a folder he may not enter", self.place("hidden.rm", folder_mode=0o700), None,
                  SOURCE_DENIED),
                 ("a source that is not there", os.path.join(output_folder, "missing.rm"), None, SOURCE_MISSING)]
        for label, source, output, line in cases:
            with self.subTest(label):
                output = output or os.path.join(output_folder, os.path.basename(source) + ".wav")
                run = self.run_as_nobody(source, output)
                self.assertFailedCleanly(run, opens=False if line != OUTPUT_DENIED else None)
                self.assertEqual(run.lines[-1], line, run.describe())
                self.assertFalse(os.path.exists(output), "a failed run left its output")


class SourceFaultsTest(EncoderTest):
    def long_source(self):
        """A minute of pictures and sound: most of it is still unread when the fault comes."""
        source = self.out("long.rm")
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=640x480:rate=25:duration=60",
                        "-f", "lavfi", "-i", "sine=duration=60", "-c:v", "rv20", "-b:v", "2000k", "-c:a", "ac3",
                        source], check=True)
        return source

    def test_a_source_cut_short_mid_file_by_another_program_says_so_in_both_modes(self):
        # A cut-off source converts in the tolerant mode as far as it goes; one cut while it is read
        # held more than the output has, and is no damage either.
        for tolerant in (False, True):
            with self.subTest(tolerant=tolerant):
                source, output = self.long_source(), self.out(f"cut{tolerant}.avi")
                argv = argv_of(AVI, source, output, tolerant=tolerant)
                proc = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL)
                try:
                    seen = read_until_progress(proc.stdout.fileno())
                    self.assertIn(b"frame=", seen, "the conversion never got going")
                    os.truncate(source, 1 << 20)
                    text = (seen + proc.stdout.read()).decode("latin-1")
                    proc.wait(timeout=60)
                finally:
                    if proc.poll() is None:
                        proc.kill()
                        proc.wait()
                    proc.stdout.close()
                self.assertEqual(proc.returncode, 1, text[-800:])
                self.assertEqual(text.split("\r\n")[-2], SOURCE_SHORTENED, text[-800:])
                self.assertFalse(os.path.exists(output), "a failed run left its output")

    def test_a_disk_that_fails_under_the_source_names_the_cause_in_both_modes(self):
        # The source lies on an ext4 image mounted read-only through a loop device; cutting the image
        # short fails every read past the cut, as a disk that dies or a stick pulled out does.
        if not can_mount() or not shutil.which("mkfs.ext4"):
            self.skipTest("a loop-mounted disk of the test's own needs root, a mount namespace and mkfs.ext4")
        source = self.long_source()
        script = r'''
            img=$0 mnt=$1 source=$2 log=$3 when=$4; shift 4
            truncate -s 24M "$img" && mkfs.ext4 -q -F "$img" && mkdir -p "$mnt" || exit 99
            mount -o loop "$img" "$mnt" && cp "$source" "$mnt/long.rm" && umount "$mnt" || exit 99
            mount -o loop,ro "$img" "$mnt" || exit 99
            [ "$when" = before ] && truncate -s 1M "$img"
            "$@" > "$log" 2>&1 &
            encoder=$!
            while [ "$when" = mid ] && ! grep -q "frame=" "$log" && kill -0 $encoder 2>/dev/null; do sleep 0.05; done
            truncate -s 1M "$img"
            wait $encoder
        '''
        cases = [("mid-file", "mid", False, SOURCE_FAILED), ("mid-file", "mid", True, SOURCE_FAILED),
                 # The tolerant mode probes the first megabytes before it says the input opened.
                 ("before the run", "before", True, SOURCE_FAILED_AT_OPEN)]
        for label, when, tolerant, line in cases:
            with self.subTest(label, tolerant=tolerant):
                image, mounted = self.out(f"{when}{tolerant}.img"), self.out(f"{when}{tolerant}")
                log, output = self.out("log"), self.out(f"{when}{tolerant}.avi")
                argv = argv_of(AVI, os.path.join(mounted, "long.rm"), output, tolerant=tolerant)
                done = subprocess.run(["unshare", "--mount", "--propagation", "private", "sh", "-c", script,
                                       image, mounted, source, log, when] + argv, timeout=120)
                with open(log, "rb") as printed:
                    text = printed.read().decode("latin-1")
                self.assertEqual(done.returncode, 1, text[-800:])
                if when == "mid":
                    self.assertIn("frame=", text, "the disk failed before the conversion had begun")
                self.assertEqual(text.split("\r\n")[-2], line, text[-800:])
                self.assertFalse(os.path.exists(output), "a failed run left its output")

if __name__ == "__main__":
    unittest.main()
