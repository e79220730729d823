"""The README's GNU parallel recipe, as it stands there, spreads a collection over two job slots of
this machine (as --sshloginfile spreads it over many), each slot a reelvane-cli on one file at a
time: the merged JSON lines name every file once, whatever its name, every output is valid, and the
recipe run again after a failure converts only the file that failed."""

import json
import os
import re
import shlex
import shutil
import subprocess
import tempfile
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from awkward_collection import NAMES, copy_source  # noqa: E402

CLI = os.environ["CLI"]
FIXTURES = os.environ["FIXTURES"]
SAMPLES = os.environ["SAMPLES"]
README = os.path.join(os.environ["SCRIPTS"], "..", "README.md")

SOURCES = [os.path.join(FIXTURES, name) for name in ("rv10_320x240_1s.rm", "audio_ac3.ra", "short_audio.rm")] + \
          [os.path.join(SAMPLES, name) for name in ("filetype_realmedia-audio.rm", "filetype_realmedia-video.rm",
                                                    "mimetype_rmvb_full.rmvb")
           if os.path.exists(os.path.join(SAMPLES, name))]   # real files made elsewhere, when beside this checkout



def readme_recipe():
    """The README's code block that runs parallel."""
    with open(README) as readme:
        blocks = re.findall(r"^```\n(.*?)^```", readme.read(), re.S | re.M)
    [recipe] = [block for block in blocks if "parallel " in block]
    return recipe


class GnuParallel(unittest.TestCase):
    def test_readme_recipe_converts_every_file_once_and_resumes_only_what_failed(self):
        work = tempfile.mkdtemp(prefix="reelvane-parallel-")
        self.addCleanup(shutil.rmtree, work, True)
        archive = os.path.join(work, "archive")
        os.makedirs(os.path.join(archive, "sub folder"))
        files = []
        for n, name in enumerate(NAMES):
            files.append(os.path.join(archive, "sub folder" if n % 2 else "", name))
            copy_source(SOURCES[n % len(SOURCES)], files[-1])
        for n, source in enumerate(SOURCES[3:]):   # the real samples, under their own extensions
            files.append(os.path.join(archive, f"sample {n}{os.path.splitext(source)[1]}"))
            shutil.copyfile(source, files[-1])
        # A file that cannot be converted yet, as one on a machine that failed: mended before the re-run.
        late = os.path.join(archive, "late.rm")
        with open(late, "wb") as garbage:
            garbage.write(b".RMF" + bytes(range(256)) * 8)
        files.append(late)
        with open(os.path.join(archive, "notes.txt"), "w") as notes:
            notes.write("not media: the recipe's find leaves it out\n")
        with open(os.path.join(work, "nodes.txt"), "w") as slots:
            slots.write("2/:\n")   # two job slots on this machine

        # The recipe as the README has it, on this test's folders; reelvane-cli found on the PATH as
        # an installed one is.
        recipe = readme_recipe()
        out = os.path.join(work, "out")
        for old, new in (("/archive", shlex.quote(archive)), ("/shared/out", shlex.quote(out))):
            self.assertIn(old, recipe)
            recipe = recipe.replace(old, new)
        bin_folder = os.path.join(work, "bin")
        os.mkdir(bin_folder)
        os.symlink(CLI, os.path.join(bin_folder, "reelvane-cli"))
        env = dict(os.environ, PATH=bin_folder + ":" + os.environ["PATH"])

        def run_recipe():
            ran = subprocess.run(["bash", "-euo", "pipefail", "-c", recipe], cwd=work, env=env, capture_output=True,
                                 text=True, timeout=600)
            self.assertFalse(os.path.exists(os.path.join(work, "pwned")), "a name ran as a command")
            return ran

        first = run_recipe()
        self.assertNotEqual(first.returncode, 0, "parallel says that a job failed")
        made = {name: os.stat(os.path.join(out, name)).st_mtime_ns for name in os.listdir(out) if name != "reports"}
        self.assertEqual(len(made), len(files) - 1)

        shutil.copyfile(os.path.join(FIXTURES, "short_audio.rm"), late)
        again = run_recipe()
        self.assertEqual(again.returncode, 0, again.stderr)
        with open(os.path.join(work, "report.jsonl")) as merged:
            reports = [json.loads(line) for line in merged]
        self.assertEqual(sorted(r["source"] for r in reports), sorted(files))
        for report in reports:
            self.assertEqual(report["status"], "Done", report)
            found = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "stream=codec_name", "-of", "json",
                                    report["output"]], capture_output=True, text=True)
            self.assertEqual(found.returncode, 0, report["output"])
            self.assertEqual([s["codec_name"] for s in json.loads(found.stdout)["streams"]], ["mp3"])
        # The re-run converted the one file that failed and left the others as they were.
        outputs = {name: os.stat(os.path.join(out, name)).st_mtime_ns for name in os.listdir(out) if name != "reports"}
        self.assertEqual(sorted(set(outputs) - set(made)), ["late.mp3"])
        self.assertEqual({name: outputs[name] for name in made}, made)
        self.assertEqual(sorted(os.path.join(out, name) for name in outputs), sorted(r["output"] for r in reports))

if __name__ == "__main__":
    unittest.main()
