"""GNU parallel spreads a collection over two job slots of this machine (as --sshloginfile spreads
it over many), each slot a reelvane-cli on its part of the files; the merged JSON lines name every
file once and every output is valid."""

import json
import os
import shutil
import subprocess
import tempfile
import unittest

CLI = os.environ["CLI"]
FIXTURES = os.environ["FIXTURES"]
SAMPLES = os.environ["SAMPLES"]

SOURCES = [os.path.join(FIXTURES, name) for name in ("rv10_320x240_1s.rm", "audio_ac3.ra", "short_audio.rm")] + \
          [os.path.join(SAMPLES, name) for name in ("filetype_realmedia-audio.rm", "filetype_realmedia-video.rm",
                                                    "mimetype_rmvb_full.rmvb")
           if os.path.exists(os.path.join(SAMPLES, name))]   # real files made elsewhere, when beside this checkout


class GnuParallel(unittest.TestCase):
    def test_two_slots_convert_every_file_once(self):
        work = tempfile.mkdtemp(prefix="reelvane-parallel-")
        self.addCleanup(shutil.rmtree, work, True)
        out = os.path.join(work, "out")
        # Names with blanks and quotes, as collections have them: parallel must hand them on whole.
        files = []
        for n, source in enumerate(SOURCES):
            copy = os.path.join(work, f"in {n} 'x'{os.path.splitext(source)[1]}")
            shutil.copyfile(source, copy)
            files.append(copy)
        with open(os.path.join(work, "slots"), "w") as slots:
            slots.write("2/:\n")   # two job slots on this machine
        merged = subprocess.run(["parallel", "--will-cite", "--sshloginfile", os.path.join(work, "slots"), "-N", "2",
                                 "--halt", "never", CLI, "--json", "-f", "mp3", "-o", out, ":::"] + files,
                                capture_output=True, text=True, timeout=600)
        self.assertEqual(merged.returncode, 0, merged.stderr)
        reports = [json.loads(line) for line in merged.stdout.splitlines()]
        self.assertEqual(sorted(r["source"] for r in reports), sorted(files))
        for report in reports:
            self.assertEqual(report["status"], "Done", report)
            found = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "stream=codec_name", "-of", "json",
                                    report["output"]], capture_output=True, text=True)
            self.assertEqual(found.returncode, 0, report["output"])
            self.assertEqual([s["codec_name"] for s in json.loads(found.stdout)["streams"]], ["mp3"])
        self.assertEqual(len(set(r["output"] for r in reports)), len(files))


if __name__ == "__main__":
    unittest.main()
