"""A Slurm cluster of one node on this machine for a test: munged, slurmctld and slurmd of the test's
own, with their key, socket, configuration, state and logs in a folder of the test's own. They are
stopped by their process ids, never by name, so a Slurm of the machine is never touched."""

import os
import shutil
import socket
import subprocess
import time

DAEMONS = ("munged", "slurmctld", "slurmd")
COMMANDS = ("sbatch", "squeue", "scontrol", "sinfo", "scancel")
SEARCH_PATH = os.environ.get("PATH", "") + ":/usr/sbin:/sbin"

CONFIGURATION = """ClusterName=reelvanetest
SlurmctldHost=localhost
SlurmctldPort={controller_port}
SlurmdPort={node_port}
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket={munge_socket}
StateSaveLocation={folder}/state
SlurmdSpoolDir={folder}/spool
SlurmctldPidFile={folder}/slurmctld.pid
SlurmdPidFile={folder}/slurmd.pid
SlurmctldLogFile={folder}/slurmctld.log
SlurmdLogFile={folder}/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MpiDefault=none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
NodeName=localhost CPUs={cpus} State=UNKNOWN
PartitionName=test Nodes=localhost Default=YES MaxTime=INFINITE State=UP
"""


def missing_programs():
    """The Slurm and munge programs this machine lacks (scripts/setup installs them)."""
    return [name for name in DAEMONS + COMMANDS if not shutil.which(name, path=SEARCH_PATH)]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class OneNodeSlurm:
    def __init__(self, folder):
        self.folder = folder
        self.conf = os.path.join(folder, "slurm.conf")
        self.daemons = []
        self.env = dict(os.environ, SLURM_CONF=self.conf, PATH=SEARCH_PATH)
        for name in list(self.env):
            if name.startswith("SLURM_") and name != "SLURM_CONF":
                del self.env[name]   # an outer Slurm job's settings would leak into this cluster's jobs

    def start(self):
        munge = os.path.join(self.folder, "munge")
        os.makedirs(munge, mode=0o755)
        for sub in ("state", "spool"):
            os.makedirs(os.path.join(self.folder, sub))
        key = os.path.join(munge, "munge.key")
        with open(os.open(key, os.O_WRONLY | os.O_CREAT, 0o400), "wb") as key_file:
            key_file.write(os.urandom(1024))
        munge_socket = os.path.join(munge, "munge.socket")
        self._start("munged", ["--foreground", "--force", "--key-file", key, "--socket", munge_socket,
                               "--pid-file", os.path.join(munge, "munged.pid"),
                               "--seed-file", os.path.join(munge, "munged.seed"),
                               "--log-file", os.path.join(munge, "munged.log")])
        self._wait_for(lambda: os.path.exists(munge_socket), "munged made no socket")

        with open(self.conf, "w") as conf:
            conf.write(CONFIGURATION.format(controller_port=free_port(), node_port=free_port(),
                                            munge_socket=munge_socket, folder=self.folder, cpus=os.cpu_count()))
        self._start("slurmctld", ["-D"])
        self._start("slurmd", ["-D", "-N", "localhost"])
        self._wait_for(lambda: self._node_state() == "idle", "the node did not come up idle")

    def stop(self):
        for daemon in reversed(self.daemons):
            if daemon.poll() is None:
                daemon.terminate()
                try:
                    daemon.wait(timeout=15)
                except subprocess.TimeoutExpired:
                    daemon.kill()
                    daemon.wait()
        self.daemons.clear()

    def run(self, *command):
        """A Slurm command against this cluster; its standard output."""
        done = subprocess.run(list(command), env=self.env, capture_output=True, text=True, timeout=60)
        if done.returncode != 0:
            raise AssertionError(f"{' '.join(command)} failed: {done.stderr}\n{self.logs()}")
        return done.stdout

    def wait_for_job(self, job_id, timeout=300):
        """Waits until no task of the job is pending or running; each task's fields, by array id."""
        self._wait_for(lambda: not self.run("squeue", "-h", "-j", job_id, "-o", "%i").strip(),
                       f"job {job_id} did not end", timeout)
        tasks = {}
        for line in self.run("scontrol", "-o", "show", "job", job_id).splitlines():
            fields = dict(part.split("=", 1) for part in line.split() if "=" in part)
            tasks[int(fields["ArrayTaskId"])] = fields
        return tasks

    def logs(self):
        text = ""
        for name in ("munge/munged.log", "slurmctld.log", "slurmd.log", "slurmctld.out", "slurmd.out"):
            path = os.path.join(self.folder, name)
            if os.path.exists(path):
                with open(path, errors="replace") as log:
                    text += f"--- {name}\n" + "".join(log.readlines()[-30:])
        return text

    def _start(self, name, arguments):
        log = open(os.path.join(self.folder, name + ".out"), "w")
        with log:
            self.daemons.append(subprocess.Popen([shutil.which(name, path=SEARCH_PATH)] + arguments, env=self.env,
                                                 stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT))

    def _node_state(self):
        done = subprocess.run(["sinfo", "-h", "-n", "localhost", "-o", "%T"], env=self.env, capture_output=True,
                              text=True, timeout=30)
        return done.stdout.strip() if done.returncode == 0 else ""

    def _wait_for(self, condition, failure, timeout=60):
        deadline = time.monotonic() + timeout
        while not condition():
            ended = [d.args[0] for d in self.daemons if d.poll() is not None]
            if ended or time.monotonic() > deadline:
                raise AssertionError(f"{failure} (ended: {ended or 'none'})\n{self.logs()}")
            time.sleep(0.3)
