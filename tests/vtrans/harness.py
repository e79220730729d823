"""Shared tools of the vtrans end-to-end tests: running the built encoder from a command line
text, reading its output, and checking the files it writes with ffprobe (never with vtrans).

CTest passes VTRANS (the built encoder), FIXTURES (media made by tests/fixtures/make_fixtures.sh)
and SAMPLES (real RealMedia files beside the repository, possibly absent)."""

import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import unittest

VTRANS = os.environ.get("VTRANS", "")
FIXTURES = os.environ.get("FIXTURES", "")
SAMPLES = os.environ.get("SAMPLES", "")

# Texts that make the window program count a run as failed.
ERROR_WORDS = ("xpxframe", "clntcore.dll", "failed", "Unexpected", "error:",
               "Error while opening file", "exception encounter", "Unknown format",
               "Unsupported codec")

# Put into fixture names, output names and title tags; the encoder must never echo it.
MARKER = "QZXV"

# The opening words of a report of a sanitizer build.
SANITIZER_REPORT = re.compile(r"(Thread|Address|Leak|UndefinedBehavior)Sanitizer")

# A sanitizer build runs slower: its test preset stretches every time bound by this factor.
TIME_SCALE = float(os.environ.get("VTRANS_TIME_SCALE", "1"))

# Every bad input must end by itself within this many seconds.
HANG_LIMIT = 30.0 * TIME_SCALE


def split_command(text):
    """Cuts a command line into arguments the way the window program does on Linux: blanks
    separate, a pair of double quotes groups ("" is an empty argument), nothing is escaped, so
    backslashes stay as they are."""
    args, current, in_quotes, started = [], [], False, False
    for ch in text:
        if ch == '"':
            in_quotes = not in_quotes
            started = True
        elif ch == " " and not in_quotes:
            if started:
                args.append("".join(current))
                current, started = [], False
        else:
            current.append(ch)
            started = True
    if started:
        args.append("".join(current))
    return args


def fixture(name):
    return os.path.join(FIXTURES, name)


class Run:
    """What one encoder run left behind: its output bytes with their arrival times."""

    def __init__(self, argv, returncode, chunks, started, ended, timed_out):
        self.argv = argv
        self.returncode = returncode
        self.chunks = chunks            # [(seconds since start, bytes)]
        self.elapsed = ended - started
        self.timed_out = timed_out
        self.output = b"".join(c for _, c in chunks)

    @property
    def text(self):
        return self.output.decode("latin-1")

    @property
    def lines(self):
        return [l for l in re.split(r"\r\n|\r|\n", self.text) if l]

    def first_line(self):
        return re.split(r"\r\n|\r|\n", self.text, maxsplit=1)[0]

    def error_words(self):
        return [w for w in ERROR_WORDS if w in self.text]

    def progress_reports(self):
        """[(arrival time, report text)] of every CR LF-terminated line holding "frame=" or
        "size=", timed by the arrival of its CR LF."""
        reports, pending = [], b""
        for t, chunk in self.chunks:
            pending += chunk
            while True:
                end = pending.find(b"\r\n")
                if end < 0:
                    break
                line = pending[:end].decode("latin-1")
                pending = pending[end + 2:]
                if "frame=" in line or "size=" in line:
                    reports.append((t, line))
        return reports

    def describe(self):
        tail = self.text[-1500:]
        return f"argv={self.argv}\nreturncode={self.returncode} elapsed={self.elapsed:.2f}s " \
               f"timed_out={self.timed_out}\noutput tail:\n{tail}"


def run_vtrans(argv, timeout=HANG_LIMIT, file_size_limit=None):
    """Runs the encoder with stdout and stderr on one pipe, as the window program does, and ends
    it (this process only, by its id) if it outlives the timeout. Its standard input is a pipe
    that stays open and silent, as a window program's inherited input may be: an encoder that
    waited for input would hang here. `file_size_limit` (bytes) makes every write beyond it fail,
    as on a disk that fills up."""
    started = time.monotonic()

    def limit_file_size():
        import resource
        resource.setrlimit(resource.RLIMIT_FSIZE, (file_size_limit, file_size_limit))

    proc = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            stdin=subprocess.PIPE,
                            preexec_fn=limit_file_size if file_size_limit else None)
    chunks = []

    def reader():
        fd = proc.stdout.fileno()
        while True:
            data = os.read(fd, 65536)
            if not data:
                return
            chunks.append((time.monotonic() - started, data))

    thread = threading.Thread(target=reader, daemon=True)
    thread.start()
    timed_out = False
    try:
        proc.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        timed_out = True
        proc.kill()
        proc.wait()
    ended = time.monotonic()
    thread.join(timeout=5)
    proc.stdin.close()
    proc.stdout.close()
    return Run(argv, proc.returncode, chunks, started, ended, timed_out)


def read_until_progress(fd):
    """What the encoder printed up to its first progress line (or its end, or the hang limit)."""
    seen = b""
    deadline = time.monotonic() + HANG_LIMIT
    while b"frame=" not in seen and time.monotonic() < deadline:
        chunk = os.read(fd, 4096)
        if not chunk:
            break
        seen += chunk
    return seen


def run_command(text, timeout=HANG_LIMIT, file_size_limit=None):
    return run_vtrans(split_command(text), timeout, file_size_limit)


def run_commands(texts, outputs=None, count_frames=False, workers=2, timeout=HANG_LIMIT):
    """Runs independent conversions two at a time (the machine's two cores) and returns their
    runs in the order given. With `outputs`, each run's output is read by ffprobe in the same
    worker and left in `run.probe` (None when it cannot be read)."""
    from concurrent.futures import ThreadPoolExecutor

    def convert(job):
        text, output = job
        run = run_command(text, timeout)
        run.probe = None
        if output and os.path.isfile(output) and os.path.getsize(output) > 0:
            try:
                run.probe = ffprobe(output, count_frames=count_frames)
            except AssertionError:
                pass
        return run
    jobs = list(zip(texts, outputs or [None] * len(texts)))
    with ThreadPoolExecutor(max_workers=workers) as pool:
        return list(pool.map(convert, jobs))


def opus_input_rate(path):
    """The sample rate an Opus stream was encoded from, as its OpusHead states it: Opus always
    decodes at 48 kHz, so ffprobe shows that rate whatever the encoder was given."""
    with open(path, "rb") as f:
        head = f.read(65536)
    at = head.find(b"OpusHead")
    assert at >= 0, "no OpusHead in the file's first 64 KiB"
    return int.from_bytes(head[at + 12:at + 16], "little")


def probe_command(path, tolerant=False):
    """The media probe's exact command text: two blanks between -y and -i."""
    prefix = "DS:\\\\" if tolerant else ""
    return f'"{VTRANS}" -@ -y  -i "{prefix}{path}"'


# The description lines that the window program parses.
DURATION = re.compile(r"Duration: (\d\d):(\d\d):(\d\d)\.(\d\d),")
# Right after "Video: " come the codec, the size and the rate, cut apart at ", ".
VIDEO = re.compile(r"Video: ([^,]+), (\d+)x(\d+), (\d+(?:\.\d+)?) fps")

# A reader that reads 255 bytes at a time must find the whole description in its first read.
READ_SIZE = 255


def duration_seconds(match):
    h, m, s, cs = (int(g) for g in match.groups())
    return h * 3600 + m * 60 + s + cs / 100


# ---- ffprobe, the independent judge ---------------------------------------------------------

def ffprobe(path, count_frames=False):
    cmd = ["ffprobe", "-v", "error", "-show_format", "-show_streams", "-of", "json"]
    if count_frames:
        cmd.insert(1, "-count_packets")
    cmd.append(path)
    done = subprocess.run(cmd, capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        raise AssertionError(f"ffprobe cannot read {path}: {done.stderr.strip()}")
    return json.loads(done.stdout)


def streams(info, kind):
    return [s for s in info.get("streams", []) if s.get("codec_type") == kind]


def duration_of(info):
    return float(info["format"].get("duration", "nan"))


def frame_count(stream):
    """Frames on the stream's timeline: the container's own count where it keeps one (AVI
    stores a repeated frame as an empty entry), else the packets read."""
    stored = stream.get("nb_frames", "")
    if str(stored).isdigit() and int(stored) > 0:
        return int(stored)
    return int(stream.get("nb_read_packets", 0))


def frame_rate_value(text):
    num, _, den = text.partition("/")
    return float(num) / float(den or 1)


def decode_gray_frame(path, index=10):
    """The luma plane of one decoded frame, as (width, height, bytes)."""
    info = streams(ffprobe(path), "video")[0]
    w, h = int(info["width"]), int(info["height"])
    done = subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-i", path, "-vf",
                           f"select=gte(n\\,{index})", "-frames:v", "1", "-f", "rawvideo",
                           "-pix_fmt", "gray", "-"], capture_output=True, timeout=60)
    if done.returncode != 0 or len(done.stdout) != w * h:
        raise AssertionError(f"cannot decode a frame of {path}: {done.stderr[-300:]!r}")
    return w, h, done.stdout


def pcm_rms(path, skip_seconds=0.2):
    """RMS of a 16-bit WAV's samples, both channels, leaving out the edges."""
    import array
    import wave
    with wave.open(path, "rb") as wav:
        assert wav.getsampwidth() == 2, "expected 16-bit samples"
        rate, channels = wav.getframerate(), wav.getnchannels()
        frames = wav.readframes(wav.getnframes())
    samples = array.array("h", frames)
    edge = int(skip_seconds * rate) * channels
    body = samples[edge:len(samples) - edge]
    if not body:
        return 0.0
    return (sum(s * s for s in body) / len(body)) ** 0.5


# ---- test case base ----------------------------------------------------------------------------

class EncoderTest(unittest.TestCase):
    """Base of every vtrans test: a private temporary folder and the common checks."""

    maxDiff = None

    @classmethod
    def setUpClass(cls):
        if not VTRANS or not os.access(VTRANS, os.X_OK):
            raise unittest.SkipTest(f"VTRANS does not name a built encoder: {VTRANS!r}")
        if not FIXTURES or not os.path.isdir(FIXTURES):
            raise unittest.SkipTest(f"FIXTURES is not a folder: {FIXTURES!r}")

    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="vtrans-e2e-")
        self.addCleanup(shutil.rmtree, self.tmp, ignore_errors=True)

    def out(self, name):
        return os.path.join(self.tmp, name)

    def assertEndedBySelf(self, run):
        self.assertFalse(run.timed_out, "the encoder did not end within the time limit\n"
                         + run.describe())
        self.assertGreaterEqual(run.returncode, 0, "the encoder died by a signal\n"
                                + run.describe())
        self.assertNoSanitizerReport(run)

    def assertNoSanitizerReport(self, run):
        """Under a sanitizer build (the tsan preset) a report reaches the same pipe."""
        self.assertIsNone(SANITIZER_REPORT.search(run.text), "sanitizer report\n" + run.describe())

    def assertConverted(self, run, output_path):
        """A successful run as the window program judges it, and a readable output."""
        self.assertEndedBySelf(run)
        self.assertTrue(run.first_line().startswith("Input #0,"),
                        "first line does not begin with 'Input #0,'\n" + run.describe())
        self.assertEqual(run.error_words(), [], "error text in a successful run\n"
                         + run.describe())
        self.assertTrue(os.path.isfile(output_path), "no output file\n" + run.describe())
        self.assertGreater(os.path.getsize(output_path), 0, "empty output\n" + run.describe())
        return getattr(run, "probe", None) or ffprobe(output_path)

    def assertFailedCleanly(self, run, output_path=None, opens=None):
        """A failure the window program can see: an error text (and no "Input #0," first line
        when the input cannot be opened), a bounded run, no crash, no empty file left behind."""
        self.assertEndedBySelf(run)
        if opens is False:
            self.assertFalse(run.first_line().startswith("Input #0,"),
                             "an input that cannot be opened gave 'Input #0,'\n" + run.describe())
        self.assertTrue(run.error_words(), "failure without an error text\n" + run.describe())
        if output_path is not None and os.path.exists(output_path):
            self.assertGreater(os.path.getsize(output_path), 0,
                               "a failed run left an empty output file\n" + run.describe())
