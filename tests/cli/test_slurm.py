"""The Slurm job array script: a task's share depends on its own id and the share size alone, so
arrays with gaps and re-runs of some ids convert every file exactly once, whatever its name; a task
fails only when it could not do its work. The script's rules run first as Slurm starts a task, with
reelvane-cli replaced by a recorder; then a real one-node Slurm of the test's own runs the script
with the real reelvane-cli."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from one_node_slurm import OneNodeSlurm, missing_programs  # noqa: E402
from awkward_collection import NAMES, copy_source  # noqa: E402

SCRIPT = os.path.join(os.environ["SCRIPTS"], "cluster", "slurm-array.sh")
CLI = os.environ["CLI"]
FIXTURES = os.environ["FIXTURES"]

# Writes a JSON line per name it was given (NUL-ended on standard input), failed for a name holding
# "damaged", unless RECORDER_SILENT is set, and ends with RECORDER_EXIT (below 0: killed by that
# signal); RECORDER_CALLS records its arguments and the names it was given for each run.
RECORDER = r"""#!/usr/bin/env python3
import json, os, sys
names = [n.decode() for n in sys.stdin.buffer.read().split(b"\0") if n] if sys.argv[-1] == "-" else []
with open(os.environ["RECORDER_CALLS"], "a") as calls:
    calls.write(json.dumps({"arguments": sys.argv[1:], "names": names}) + "\n")
if os.environ.get("RECORDER_SILENT"):
    names = []
for name in names:
    print(json.dumps({"source": name, "status": "Failed" if "damaged" in name else "Done"}), flush=True)
code = int(os.environ.get("RECORDER_EXIT", "0"))
if code < 0:
    os.kill(os.getpid(), -code)
sys.exit(code)
"""


def make_work_folder(test):
    work = tempfile.mkdtemp(prefix="reelvane-slurm-")
    test.addCleanup(shutil.rmtree, work, True)
    return work


def reports_in(path):
    with open(path) as report:
        return [json.loads(line) for line in report]


def reports(out):
    """The lines of every report in out, merged as `cat OUT/report-*.jsonl` does."""
    return [line for name in sorted(os.listdir(out)) if name.startswith("report-") and name.endswith(".jsonl")
            for line in reports_in(os.path.join(out, name))]


class ShareRules(unittest.TestCase):
    """The script as Slurm starts one task of an array, without Slurm."""

    def setUp(self):
        self.work = make_work_folder(self)
        self.recorder = os.path.join(self.work, "recorder")
        with open(self.recorder, "w") as script:
            script.write(RECORDER)
        os.chmod(self.recorder, 0o755)
        self.calls = os.path.join(self.work, "calls")
        self.names = [f"/archive/show {n}/part {n}.rm" for n in range(10)]
        # One name a line, an empty line and a CR LF line end among them, as lists come.
        self.list = os.path.join(self.work, "files.txt")
        with open(self.list, "w", newline="") as listing:
            listing.write("\n".join(self.names[:4]) + "\n\n" + self.names[4] + "\r\n" + "\n".join(self.names[5:]))
        self.out = os.path.join(self.work, "out")

    def run_task(self, task, *options, list_file=None, exit_code=0, silent=False, array_max=None,
                 cli_options=("-f", "mp3"), cgroups=None):
        # The array's first id, count and highest id are set to mislead: the share must not use them.
        env = dict(os.environ, REELVANE_CLI=self.recorder, RECORDER_CALLS=self.calls, RECORDER_EXIT=str(exit_code),
                   RECORDER_SILENT="1" if silent else "",
                   SLURM_ARRAY_JOB_ID="77", SLURM_JOB_ID="78", SLURM_ARRAY_TASK_ID=str(task), SLURM_ARRAY_TASK_MIN="2",
                   SLURM_ARRAY_TASK_COUNT="3", SLURM_ARRAY_TASK_MAX=str(array_max if array_max is not None else 99),
                   SLURM_CPUS_PER_TASK="3", REELVANE_CGROUP_ROOT=cgroups or os.path.join(self.work, "no cgroups"))
        return subprocess.run(["bash", SCRIPT, *(options or ("--share", "3")), list_file or self.list, self.out,
                               *cli_options], env=env, capture_output=True, text=True)

    def calls_made(self):
        if not os.path.exists(self.calls):
            return []
        with open(self.calls) as calls:
            return [json.loads(line) for line in calls]

    def test_share_depends_on_the_id_alone(self):
        # Ids in any order and with gaps: share k is names 3k+1 to 3k+3 whichever others run.
        for task in (3, 1, 0, 2):
            done = self.run_task(task)
            self.assertEqual(done.returncode, 0, done.stderr)
        sources = [entry["source"] for entry in reports(self.out)]
        self.assertEqual(sorted(sources), sorted(self.names))
        self.assertEqual(self.calls_made()[0]["arguments"], ["--jobs", "3", "--json", "--null", "--output", self.out,
                                                             "--skip-existing", "-f", "mp3", "-"])
        for task, first in ((0, 0), (1, 3), (3, 9)):
            [report] = [name for name in os.listdir(self.out) if name.endswith(f"-{task}.jsonl")]
            self.assertEqual([e["source"] for e in reports_in(os.path.join(self.out, report))],
                             self.names[first:first + 3])

    def test_ids_past_the_end_and_finished_shares_do_nothing_and_say_so(self):
        self.assertEqual(self.run_task(1).returncode, 0)
        again = self.run_task(1)
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertIn("id 1: its share is already converted", again.stdout)
        past = self.run_task(4)
        self.assertEqual(past.returncode, 0, past.stderr)
        self.assertIn("id 4 has nothing to do: the list has 10 files, ids 0-3 at 3 a task", past.stdout)
        self.assertEqual(len(self.calls_made()), 1, "only the first run of id 1 converts")
        self.assertEqual(len(reports(self.out)), 3)
        # The highest id of an array that stops short of the list says which ids it leaves out.
        short = self.run_task(2, array_max=2)
        self.assertIn("this array ends at id 2, so ids 3-3 are not in it", short.stderr)

    def test_ids_that_cover_the_list(self):
        nul_list = os.path.join(self.work, "files.list")
        with open(nul_list, "wb") as listing:
            listing.write(b"\0".join(name.encode() for name in NAMES) + b"\0\0")
        for options, expected in ((["--share", "3", self.list], "0-3"), (["--share=10", self.list], "0-0"),
                                  (["--share", "4", "--null", nul_list], "0-1")):
            done = subprocess.run(["bash", SCRIPT, "--ids", *options], capture_output=True, text=True)
            self.assertEqual((done.returncode, done.stdout.strip()), (0, expected), done.stderr)
        # A NUL-ended list hands every awkward name on whole.
        for task in (0, 1):
            self.assertEqual(self.run_task(task, "--share", "4", "--null", list_file=nul_list).returncode, 0)
        self.assertEqual(sorted(e["source"] for e in reports(self.out)), sorted(NAMES))

    def test_names_that_give_one_output_name_are_never_skipped_for_each_other(self):
        # x.rm and x.ra both become x.mp3: were one skipped for the other's output, it would never
        # be converted. Its twin in another share counts too.
        twin_list = os.path.join(self.work, "twins.txt")
        with open(twin_list, "w") as listing:
            listing.write("/a/x.rm\n/b/y.rm\n/d/x.y.rm\n/c/x.ra\n")
        for options, skip in ((("-f", "mp3"), ["--skip-existing"]), (("--overwrite", "-f", "mp3"), [])):
            with self.subTest(options=options):
                shutil.rmtree(self.out, True)
                if os.path.exists(self.calls):
                    os.remove(self.calls)
                done = self.run_task(0, list_file=twin_list, cli_options=options)
                self.assertEqual(done.returncode, 0, done.stderr)
                head = ["--jobs", "3", "--json", "--null", "--output", self.out]
                self.assertEqual(self.calls_made(), [
                    {"arguments": head + skip + [*options, "-"], "names": ["/b/y.rm", "/d/x.y.rm"]},
                    {"arguments": head + [*options, "-"], "names": ["/a/x.rm"]}])
                self.assertEqual(sorted(e["source"] for e in reports(self.out)), ["/a/x.rm", "/b/y.rm", "/d/x.y.rm"])
                self.assertEqual("1 files of this share have an output name" in done.stderr, bool(skip))

    def test_kept_folders_tell_names_of_one_file_name_apart(self):
        # With the folders kept below /m, only /m/A/01.rm and /m/A/01.ra share an output name; as
        # flat names all three would, and a re-run would convert them all again under "-1" names.
        kept_list = os.path.join(self.work, "kept.txt")
        with open(kept_list, "w") as listing:
            listing.write("/m/A/01.rm\n/m/B/01.rm\n/m/A/01.ra\n")
        head = ["--jobs", "3", "--json", "--null", "--output", self.out]
        for options, alone, twins in (
                (("--keep-folders-below", "/m/", "-f", "mp3"), ["/m/B/01.rm"], ["/m/A/01.rm", "/m/A/01.ra"]),
                (("--keep-folders-below=/m", "-f", "mp3"), ["/m/B/01.rm"], ["/m/A/01.rm", "/m/A/01.ra"]),
                (("-f", "mp3"), [], ["/m/A/01.rm", "/m/B/01.rm", "/m/A/01.ra"])):
            with self.subTest(options=options):
                shutil.rmtree(self.out, True)
                if os.path.exists(self.calls):
                    os.remove(self.calls)
                self.assertEqual(self.run_task(0, list_file=kept_list, cli_options=options).returncode, 0)
                expected = [{"arguments": head + ["--skip-existing", *options, "-"], "names": alone}] if alone else []
                expected.append({"arguments": head + [*options, "-"], "names": twins})
                self.assertEqual(self.calls_made(), expected)

    def test_time_and_memory_hints(self):
        # --ids names the share of the most bytes: sizes 1, 1 | 3, 0 | 1 MiB at two a share.
        sized = os.path.join(self.work, "sized")
        os.mkdir(sized)
        paths = [os.path.join(sized, f"{n}.rm") for n in range(5)]
        for path, mib in zip(paths, (1, 1, 3, 0, 1)):
            with open(path, "wb") as media:
                media.truncate(mib * 1024 * 1024)
        sized_list = os.path.join(self.work, "sized.txt")
        with open(sized_list, "w") as listing:
            listing.write("\n".join(paths) + "\n")
        ids = subprocess.run(["bash", SCRIPT, "--ids", "--share", "2", sized_list], capture_output=True, text=True)
        self.assertEqual(ids.stdout, "0-2\n")
        self.assertIn("the largest share is id 1 (3 MiB); submit it alone first (--array=1)", ids.stderr)
        # A list that names a file that is not there gives no figures rather than wrong ones.
        with open(sized_list, "a") as listing:
            listing.write(os.path.join(sized, "gone.rm") + "\n")
        ids = subprocess.run(["bash", SCRIPT, "--ids", "--share", "2", sized_list], capture_output=True, text=True)
        self.assertEqual((ids.stdout, ids.stderr), ("0-2\n", ""))

        # A task ends with its own figures: the job's memory cgroup (version 2 or 1) when there is
        # one, Slurm's accounting named when there is not.
        for layout, peak_file in (("system.slice/slurmstepd.scope/job_78", "memory.peak"),
                                  ("memory/slurm/uid_0/job_78", "memory.max_usage_in_bytes"), (None, None)):
            with self.subTest(layout=layout):
                shutil.rmtree(self.out, True)
                cgroups = None
                if layout:
                    cgroups = os.path.join(self.work, "cgroup " + peak_file)
                    os.makedirs(os.path.join(cgroups, layout))
                    with open(os.path.join(cgroups, layout, peak_file), "w") as peak:
                        peak.write(f"{100 * 1024 * 1024}\n")
                done = self.run_task(1, "--share", "2", list_file=sized_list, cgroups=cgroups)
                self.assertEqual(done.returncode, 0, done.stderr)
                last = done.stdout.splitlines()[-1]
                self.assertTrue(last.startswith("id 1: 3 MiB in "), last)
                if layout:
                    self.assertIn("peak memory 100 MiB; for a share like this one: --time=00:01:00 --mem=150M", last)
                else:
                    self.assertIn("--time=00:01:00 (its peak memory is not known here: sacct -j 78 -o MaxRSS", last)

    def test_a_task_fails_only_when_it_could_not_do_its_work(self):
        damaged_list = os.path.join(self.work, "damaged.txt")
        with open(damaged_list, "w") as listing:
            listing.write("/archive/damaged.rm\n/archive/good.rm\n")
        cases = (
            # (what happened, list, the converter's exit status, whether it wrote its lines,
            #  the task's exit status, whether the share's report is finished)
            ("every file done", self.list, 0, True, 0, True),
            ("a damaged file failed", damaged_list, 1, True, 0, True),
            ("the converter could not start", self.list, 1, False, 1, False),
            ("bad options", self.list, 2, False, 2, False),
            ("killed", self.list, -9, True, 128 + 9, False),
        )
        for what, list_file, converter_exit, writes, task_exit, finished in cases:
            with self.subTest(what):
                shutil.rmtree(self.out, True)
                done = self.run_task(0, list_file=list_file, exit_code=converter_exit, silent=not writes)
                self.assertEqual(done.returncode, task_exit, done.stderr)
                self.assertEqual([n for n in os.listdir(self.out) if n.endswith(".jsonl")] != [], finished)
                if what == "a damaged file failed":
                    self.assertIn("id 0: 1 of 2 files failed", done.stdout)
                if not finished:
                    self.assertIn("could not convert this share", done.stderr)

    def test_usage_errors(self):
        for arguments, in_error in (([self.list, self.out], "--share S"),
                                    (["--share", "0", self.list, self.out], "--share S"),
                                    (["--share", "3", "--bogus", self.list, self.out], "unknown option --bogus"),
                                    (["--share", "3", os.path.join(self.work, "none"), self.out], "cannot read"),
                                    (["--share", "3", self.list, self.out], "ids 0-3 at 3 a task")):
            with self.subTest(arguments=arguments):
                env = {k: v for k, v in os.environ.items() if not k.startswith("SLURM_")}
                done = subprocess.run(["bash", SCRIPT, *arguments], env=env, capture_output=True, text=True)
                self.assertEqual(done.returncode, 2)
                self.assertIn(in_error, done.stderr)


class RealSlurm(unittest.TestCase):
    """A one-node Slurm of the test's own runs the script over files with awkward names."""

    @classmethod
    def setUpClass(cls):
        missing = missing_programs()
        if missing:
            raise unittest.SkipTest(f"Slurm cannot start here: {', '.join(missing)} missing (scripts/setup "
                                    "installs slurmctld, slurmd, slurm-client and munge)")
        if os.geteuid() != 0:
            raise unittest.SkipTest("Slurm cannot start here: its node daemon needs root")
        cls.folder = tempfile.mkdtemp(prefix="reelvane-slurm-cluster-")
        cls.slurm = OneNodeSlurm(cls.folder)
        try:
            cls.slurm.start()
        except BaseException:
            cls.slurm.stop()
            shutil.rmtree(cls.folder, True)
            raise

    @classmethod
    def tearDownClass(cls):
        cls.slurm.stop()
        shutil.rmtree(cls.folder, True)

    def submit(self, ids, list_file, out, work, share="3", format_name="mp3", before_the_end=None):
        job = self.slurm.run("sbatch", "--parsable", f"--array={ids}", "--cpus-per-task=1", "--chdir", work,
                             f"--output={work}/log-%A_%a.log", "--export=ALL,REELVANE_CLI=" + CLI,
                             SCRIPT, "--share", share, "--null", list_file, out, "-f", format_name).strip()
        if before_the_end:
            before_the_end(job)
        tasks = self.slurm.wait_for_job(job)
        for task, fields in tasks.items():
            with open(os.path.join(work, f"log-{job}_{task}.log")) as log:
                fields["log"] = log.read()
        return tasks

    def test_gapped_array_and_a_rerun_convert_every_file_once(self):
        work = make_work_folder(self)
        archive = os.path.join(work, "archive")
        os.mkdir(archive)
        sources = [os.path.join(FIXTURES, "short_audio.rm"), os.path.join(FIXTURES, "audio_ac3.ra")]
        files = []
        for n, name in enumerate(NAMES):
            files.append(os.path.join(archive, name))
            copy_source(sources[n % len(sources)], files[-1])
        damaged = os.path.join(archive, "damaged.rm")
        with open(damaged, "wb") as garbage:
            garbage.write(b".RMF" + bytes(range(256)) * 8)
        files.append(damaged)
        list_file = os.path.join(work, "files.list")
        with open(list_file, "wb") as listing:
            listing.write(b"".join(path.encode() + b"\0" for path in files))
        out = os.path.join(work, "out")

        # 9 files, 3 a task: ids 0-2. Id 1 is left out, id 7 lies past the end.
        first = self.submit("0,2,7", list_file, out, work)
        self.assertEqual(sorted(first), [0, 2, 7])
        self.assertIn("id 7 has nothing to do", first[7]["log"])
        # Then only the id that did not run, and one that did, as failed ids are submitted again.
        second = self.submit("1-2", list_file, out, work)
        self.assertIn("id 2: its share is already converted", second[2]["log"])
        for task, fields in list(first.items()) + list(second.items()):
            self.assertEqual((fields["JobState"], fields["ExitCode"]), ("COMPLETED", "0:0"), fields["log"])

        self.assertFalse(os.path.exists(os.path.join(work, "pwned")), "a name ran as a command")
        merged = reports(out)
        self.assertEqual(sorted(entry["source"] for entry in merged), sorted(files))
        for entry in merged:
            if entry["source"] == damaged:
                self.assertNotEqual(entry["status"], "Done")
                self.assertTrue(entry["reason"], entry)
            else:
                self.assertEqual(entry["status"], "Done", entry)
        # Each file converted once: the output folder holds the reports and one output per file done.
        outputs = sorted(os.path.join(out, name) for name in os.listdir(out) if not name.startswith("report-"))
        self.assertEqual(outputs, sorted(entry["output"] for entry in merged if entry["status"] == "Done"))

    def test_a_killed_task_run_again_leaves_each_output_once(self):
        work = make_work_folder(self)
        archive = os.path.join(work, "archive")
        os.mkdir(archive)
        files = [os.path.join(archive, f"part {n}.rm") for n in range(6)]
        for path in files:
            shutil.copyfile(os.path.join(FIXTURES, "rv20_640x480_10s.rm"), path)
        list_file = os.path.join(work, "files.list")
        with open(list_file, "wb") as listing:
            listing.write(b"".join(path.encode() + b"\0" for path in files))
        out = os.path.join(work, "out")

        def cancel_after_the_first_file(job):
            # As Slurm ends a task at its time limit or on scancel: the task's processes are signalled.
            deadline = time.monotonic() + 120
            while not any(name.endswith(".part") and os.path.getsize(os.path.join(out, name))
                          for name in (os.listdir(out) if os.path.isdir(out) else [])):
                self.assertLess(time.monotonic(), deadline, "the task finished no file")
                time.sleep(0.1)
            self.slurm.run("scancel", job)

        [killed] = self.submit("0", list_file, out, work, share="6", format_name="avc",
                               before_the_end=cancel_after_the_first_file).values()
        self.assertEqual(killed["JobState"], "CANCELLED", killed["log"])
        [part] = [name for name in os.listdir(out) if name.endswith(".part")]
        finished_before = sum(entry["status"] == "Done" for entry in reports_in(os.path.join(out, part)))
        self.assertLess(finished_before, len(files), "the kill came too late to test anything")

        [again] = self.submit("0", list_file, out, work, share="6", format_name="avc").values()
        self.assertEqual((again["JobState"], again["ExitCode"]), ("COMPLETED", "0:0"), again["log"])
        merged = reports(out)
        self.assertEqual(sorted(entry["source"] for entry in merged), files)
        self.assertEqual(sum(entry["status"] == "Skipped" for entry in merged), finished_before)
        outputs = sorted(entry["output"] if entry["status"] == "Done" else entry["reason"].split(": ", 1)[1]
                         for entry in merged)
        self.assertEqual(outputs, sorted(os.path.join(out, f"part {n}.mp4") for n in range(6)))
        self.assertEqual(sorted(os.path.join(out, name) for name in os.listdir(out) if not name.startswith("report-")),
                         outputs, "an output twice, or one the kill cut left behind")
        self.assertIn("for a share like this one: --time=", again["log"])


if __name__ == "__main__":
    unittest.main()
