"""The Slurm job array script hands each array task its share of the list: every file in exactly
one share, the shares about equal, options passed on. Slurm itself cannot run here, so the tasks'
environment is set as Slurm sets it and reelvane-cli is replaced by a recorder of what it got."""

import json
import os
import shutil
import subprocess
import tempfile
import unittest

SCRIPT = os.path.join(os.environ["SCRIPTS"], "cluster", "slurm-array.sh")

RECORDER = r"""#!/usr/bin/env python3
import json, sys
paths = [line.rstrip("\n") for line in sys.stdin] if sys.argv[-1] == "-" else []
for path in paths:
    print(json.dumps({"source": path, "argv": sys.argv[1:-1]}))
"""


class SlurmArray(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="reelvane-slurm-")
        self.addCleanup(shutil.rmtree, self.work, True)
        self.recorder = os.path.join(self.work, "recorder")
        with open(self.recorder, "w") as script:
            script.write(RECORDER)
        os.chmod(self.recorder, 0o755)
        self.files = [f"/archive/show {n}/part {n}.rm" for n in range(11)]
        self.list = os.path.join(self.work, "files.txt")
        with open(self.list, "w") as listing:
            listing.write("\n".join(self.files[:5]) + "\n\n" + "\n".join(self.files[5:]) + "\n")

    def run_task(self, task, first, count, out):
        env = dict(os.environ, REELVANE_CLI=self.recorder, SLURM_ARRAY_JOB_ID="77", SLURM_ARRAY_TASK_ID=str(task),
                   SLURM_ARRAY_TASK_MIN=str(first), SLURM_ARRAY_TASK_COUNT=str(count), SLURM_CPUS_PER_TASK="3")
        done = subprocess.run(["bash", SCRIPT, self.list, out, "-f", "mp3"], env=env, capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(os.path.join(out, f"report-77-{task}.jsonl")) as report:
            return [json.loads(line) for line in report]

    def test_every_file_in_exactly_one_share(self):
        for first, count in ((0, 4), (1, 3), (5, 11), (0, 1)):
            with self.subTest(first=first, count=count):
                out = os.path.join(self.work, f"out-{first}-{count}")
                shares = [self.run_task(task, first, count, out) for task in range(first, first + count)]
                sources = [entry["source"] for share in shares for entry in share]
                self.assertEqual(sorted(sources), sorted(self.files))
                sizes = [len(share) for share in shares]
                self.assertLessEqual(max(sizes) - min(sizes), 1)
                for entry in shares[0]:
                    self.assertEqual(entry["argv"], ["--jobs", "3", "--json", "--output", out, "-f", "mp3"])

    def test_more_tasks_than_files_leaves_the_rest_idle(self):
        out = os.path.join(self.work, "out")
        shares = [self.run_task(task, 0, 15, out) for task in range(15)]
        self.assertEqual(sum(len(share) for share in shares), len(self.files))
        self.assertEqual(shares[14], [])


if __name__ == "__main__":
    unittest.main()
