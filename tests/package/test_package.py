"""The Debian package as a user gets it: made by CPack from the build, checked by lintian and the
desktop's validators, unpacked with `dpkg -x` into a throwaway root (never installed into the
machine), and run from there.

CTest passes CPACK_CONFIG (the build's CPack configuration), FIXTURES (media made by
tests/fixtures/make_fixtures.sh), VERSION and APP_ID (the project's), and CLI_BUILT (1 when
reelvane-cli is part of the build)."""

import glob
import gzip
import json
import os
import re
import shutil
import signal
import stat
import subprocess
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET

CPACK_CONFIG = os.environ["CPACK_CONFIG"]
FIXTURES = os.environ["FIXTURES"]
VERSION = os.environ["VERSION"]
APP_ID = os.environ["APP_ID"]
CLI_BUILT = os.environ.get("CLI_BUILT") == "1"

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
REALMEDIA_NAMES = ("clip.rm", "clip.rmvb", "clip.ra", "clip.ram")
MIME_DATABASE = "/usr/share/mime/packages/freedesktop.org.xml"
NOBODY = 65534


def run(argv, **kwargs):
    return subprocess.run(argv, capture_output=True, text=True, timeout=120, **kwargs)


class InstalledPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Under /tmp with open permissions: the programs run as an unprivileged user below.
        cls.work = tempfile.mkdtemp(prefix="reelvane-package-", dir="/tmp")
        os.chmod(cls.work, 0o755)
        made = run(["cpack", "--config", CPACK_CONFIG, "-B", os.path.join(cls.work, "out")])
        if made.returncode != 0:
            raise RuntimeError("cpack failed:\n" + made.stdout + made.stderr)
        (cls.deb,) = glob.glob(os.path.join(cls.work, "out", "*.deb"))
        cls.root = os.path.join(cls.work, "root")
        subprocess.run(["dpkg", "-x", cls.deb, cls.root], check=True)
        # As installed: nobody may write into the unpacked tree.
        for folder, _, files in os.walk(cls.root):
            for path in [folder] + [os.path.join(folder, f) for f in files]:
                if not os.path.islink(path):
                    os.chmod(path, os.stat(path).st_mode & ~0o222)
        cls.program_dir = os.path.join(cls.root, "usr/lib/reelvane")

    @classmethod
    def tearDownClass(cls):
        for folder, _, _ in os.walk(cls.work):
            os.chmod(folder, 0o755)
        shutil.rmtree(cls.work)

    def path(self, relative):
        return os.path.join(self.root, relative)

    def control_field(self, name):
        return run(["dpkg-deb", "--field", self.deb, name]).stdout.strip()

    def user_home(self):
        home = tempfile.mkdtemp(prefix="home-", dir=self.work)
        os.chmod(home, 0o755)
        os.mkdir(os.path.join(home, "runtime"), 0o700)
        if os.geteuid() == 0:
            for folder in (home, os.path.join(home, "runtime")):
                os.chown(folder, NOBODY, NOBODY)
        return home

    def media_for_user(self, home, *names):
        """Copies of fixtures that the user can read: the checkout, and the fixtures in its build
        folder, may lie in a folder that other users cannot enter (root's home, a `mktemp -d`
        folder). They go with the home."""
        media = os.path.join(home, "media")
        os.mkdir(media)
        os.chmod(media, 0o755)
        copies = []
        for name in names:
            copy = os.path.join(media, name)
            shutil.copyfile(os.path.join(FIXTURES, name), copy)
            os.chmod(copy, 0o644)
            copies.append(copy)
        return copies

    def as_user(self, argv, home, **kwargs):
        """Runs an installed program as a user would: not root, with its own home and
        configuration folder, English texts, no display."""
        if os.geteuid() == 0:
            argv = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"] + argv
        return self.as_test_runner(argv, home, **kwargs)

    def as_test_runner(self, argv, home, **kwargs):
        """The same as whoever runs the tests (root on the build machines)."""
        env = {"PATH": "/usr/bin:/bin", "HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
               "XDG_RUNTIME_DIR": os.path.join(home, "runtime"), "LC_ALL": "C.UTF-8", "LANGUAGE": "", "QT_QPA_PLATFORM": "offscreen"}
        return subprocess.Popen(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                cwd=home, **kwargs)

    # ---- the package itself -----------------------------------------------------------------

    def test_control_data(self):
        self.assertEqual(self.control_field("Package"), "reelvane")
        self.assertEqual(self.control_field("Version"), VERSION)
        self.assertEqual(self.control_field("Section"), "video")
        self.assertRegex(self.control_field("Maintainer"), r"^.+ <[^@ ]+@[^@ ]+>$")
        description = self.control_field("Description").splitlines()
        self.assertGreater(len(description), 3, "a synopsis and a paragraph a user understands")
        # Every format the desktop's software centre lists, the formats of today too.
        described = " ".join(self.control_field("Description").split())
        metainfo = ET.parse(self.path(f"usr/share/metainfo/{APP_ID}.metainfo.xml")).getroot()
        for item in metainfo.findall("description/ul/li"):
            for name in re.split(r", | and | in ", item.text.strip()):
                self.assertIn(name, described)
        depends = self.control_field("Depends")
        for library in ("libavcodec", "libavformat", "libqt6widgets6", "libc6"):
            self.assertIn(library, depends, "dependencies come from the shared libraries")

    def test_lintian_finds_nothing_left_unexplained(self):
        # Informational tags too: each is mended or overridden with its reason in the package.
        checked = run(["lintian", "--display-info", "--fail-on", "error,warning,info", self.deb])
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)

    def test_programs_sit_together_and_bin_reaches_them(self):
        started = ["reelvane"] + (["reelvane-cli"] if CLI_BUILT else [])
        for program in started + ["vtrans"]:
            installed = os.path.join(self.program_dir, program)
            self.assertTrue(os.path.isfile(installed) and not os.path.islink(installed), installed)
            self.assertTrue(os.stat(installed).st_mode & stat.S_IXOTH, installed)
        for program in started:
            link = self.path(f"usr/bin/{program}")
            self.assertEqual(os.readlink(link), f"../lib/reelvane/{program}", "a relative link works in any root")
            self.assertTrue(os.path.samefile(link, os.path.join(self.program_dir, program)))
            with gzip.open(self.path(f"usr/share/man/man1/{program}.1.gz"), "rt") as page:
                self.assertIn(".SH NAME", page.read())
        self.assertEqual(os.path.exists(self.path("usr/bin/reelvane-cli")), CLI_BUILT)

    @unittest.skipUnless(CLI_BUILT, "reelvane-cli is not part of this build")
    def test_bash_completes_the_console_program(self):
        script = self.path("usr/share/bash-completion/completions/reelvane-cli")
        probe = ('source "$1"; complete -p reelvane-cli; '
                 'COMP_WORDS=(reelvane-cli -f m); COMP_CWORD=2; _reelvane_cli; echo "${COMPREPLY[*]}"')
        completed = run(["bash", "--norc", "-c", probe, "bash", script])
        self.assertEqual(completed.returncode, 0, completed.stderr)
        registered, formats = completed.stdout.splitlines()
        self.assertEqual(registered, "complete -o filenames -F _reelvane_cli reelvane-cli")
        self.assertIn("mp4", formats.split())
        with open(self.path("usr/share/zsh/vendor-completions/_reelvane-cli")) as zsh:
            self.assertTrue(zsh.readline().startswith("#compdef reelvane-cli"))

    def test_desktop_files_are_valid(self):
        desktop = self.path(f"usr/share/applications/{APP_ID}.desktop")
        metainfo = self.path(f"usr/share/metainfo/{APP_ID}.metainfo.xml")
        for argv in (["desktop-file-validate", desktop], ["appstreamcli", "validate", "--no-net", metainfo]):
            checked = run(argv)
            self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        component = ET.parse(metainfo).getroot()
        self.assertEqual([r.get("version") for r in component.findall("releases/release")][0], VERSION)
        # The manual's pictures, published under the homepage, are the software centre's screenshots.
        homepage = component.find("url[@type='homepage']").text
        self.assertRegex(homepage, r"^https://")
        shots = [shot.find("image").text for shot in component.findall("screenshots/screenshot")]
        manual_pictures = os.listdir(self.path("usr/share/reelvane/help/images"))
        self.assertEqual(sorted(os.path.basename(url) for url in shots), sorted(manual_pictures))
        self.assertTrue(all(url.startswith(homepage) for url in shots), shots)

    def test_desktop_entry_opens_realmedia_files(self):
        entry = {}
        with open(self.path(f"usr/share/applications/{APP_ID}.desktop"), encoding="utf-8") as f:
            for line in f:
                key, sep, value = line.strip().partition("=")
                if sep:
                    entry[key] = value
        self.assertEqual(entry["Exec"], "reelvane %F")
        self.assertTrue({"AudioVideo", "Video"} <= set(entry["Categories"].split(";")))
        self.assertTrue(entry["Comment"] and entry["Keywords"])
        self.assertTrue(os.path.isfile(self.path(f"usr/share/icons/hicolor/scalable/apps/{entry['Icon']}.svg")))
        declared = set(filter(None, entry["MimeType"].split(";")))
        for name in REALMEDIA_NAMES:
            self.assertTrue(declared & mime_types_of(name), f"the file manager must offer Reelvane for {name}")

    def test_default_opener_of_realmedia_and_of_nothing_else(self):
        # A clean desktop with this package alone, its entry indexed as the package's trigger does:
        # the other media types may still reach the program through "Open With", but a player
        # installed later must not find their default taken.
        desktop = tempfile.mkdtemp(prefix="desktop-", dir=self.work)
        applications = os.path.join(desktop, "share/applications")
        os.makedirs(applications)
        shutil.copy(self.path(f"usr/share/applications/{APP_ID}.desktop"), applications)
        subprocess.run(["update-desktop-database", applications], check=True)
        env = {"PATH": "/usr/bin:/bin", "HOME": desktop, "XDG_CONFIG_HOME": os.path.join(desktop, "config"),
               "XDG_CONFIG_DIRS": os.path.join(desktop, "config"), "XDG_DATA_HOME": os.path.join(desktop, "data"),
               "XDG_DATA_DIRS": os.path.join(desktop, "share")}
        realmedia = {t for name in REALMEDIA_NAMES for t in mime_types_of(name)}
        others = ("audio/mpeg", "video/mp4", "video/x-matroska", "audio/x-wav", "video/x-msvideo", "audio/ogg")
        for mime_type in sorted(realmedia) + list(others):
            with self.subTest(mime_type):
                found = run(["xdg-mime", "query", "default", mime_type], env=env)
                self.assertEqual(found.returncode, 0, found.stderr)
                self.assertEqual(found.stdout.strip(), f"{APP_ID}.desktop" if mime_type in realmedia else "")

    def test_icon_in_every_size(self):
        for size in ICON_SIZES:
            png = self.path(f"usr/share/icons/hicolor/{size}x{size}/apps/reelvane.png")
            with open(png, "rb") as f:
                header = f.read(24)
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n", png)
            self.assertEqual((int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")),
                             (size, size), png)

    # ---- the installed programs at work ---------------------------------------------------------

    def test_installed_encoder_converts_a_fixture(self):
        home = self.user_home()
        output = os.path.join(home, "clip.mp4")
        (source,) = self.media_for_user(home, "rv10_320x240_1s.rm")
        encoder = self.as_user([os.path.join(self.program_dir, "vtrans"), "-@", "-y", "-i", source,
                                "-vcodec", "mpeg4", "-b", "600", "-acodec", "aac", "-ab", "128",
                                output], home)
        out, err = encoder.communicate(timeout=120)
        self.assertEqual(encoder.returncode, 0, out + err)
        streams = json.loads(run(["ffprobe", "-v", "error", "-show_entries", "stream=codec_name:format=duration",
                                  "-of", "json", output]).stdout)
        self.assertEqual(sorted(s["codec_name"] for s in streams["streams"]), ["aac", "mpeg4"])
        self.assertAlmostEqual(float(streams["format"]["duration"]), 1.0, delta=0.2)

    @unittest.skipUnless(CLI_BUILT, "reelvane-cli is not part of this build")
    def test_installed_console_program_converts_a_fixture(self):
        # Started through its link in bin, it finds the encoder in the program folder.
        home = self.user_home()
        (source,) = self.media_for_user(home, "audio_ac3.ra")
        batch = self.as_user([self.path("usr/bin/reelvane-cli"), "--json", "-f", "mp3", "-o",
                              os.path.join(home, "out"), source], home)
        out, err = batch.communicate(timeout=120)
        self.assertEqual(batch.returncode, 0, out + err)
        (report,) = [json.loads(line) for line in out.splitlines()]
        self.assertEqual(report["status"], "Done")
        self.assertEqual(report["output"], os.path.join(home, "out", "audio_ac3.mp3"))
        streams = json.loads(run(["ffprobe", "-v", "error", "-show_entries", "stream=codec_name",
                                  "-of", "json", report["output"]]).stdout)
        self.assertEqual([s["codec_name"] for s in streams["streams"]], ["mp3"])

    def test_installed_program_finds_its_encoder_manual_and_settings(self):
        # An ordinary user, and root, who could write the program folder: both keep their settings
        # in their own configuration folder, never under /usr.
        for as_root in (False, True) if os.geteuid() == 0 else (False,):
            with self.subTest(as_root=as_root):
                home = self.user_home()
                start = self.as_test_runner if as_root else self.as_user
                check = start([self.path("usr/bin/reelvane"), "--check-install"], home)
                out, err = check.communicate(timeout=60)
                report = dict(line.split(": ", 1) for line in out.splitlines() if ": " in line)
                self.assertEqual(out.splitlines()[0], f"Reelvane {VERSION}")
                # Started through the link in bin, the program still finds its own folder.
                self.assertEqual(report["Program folder"], self.program_dir + "/")
                self.assertEqual(report["Encoder"], os.path.join(self.program_dir, "vtrans") + " (found)")
                self.assertEqual(report["Manual"], os.path.join(self.program_dir, "help/index.html") + " (found)")
                self.assertEqual(report["Settings file"], os.path.join(home, ".config/Reelvane/vevazu.ini") +
                                 " (the user's folder: an installed copy)")
                self.assertEqual(check.returncode, 0, out + err)

    def test_installed_program_starts_with_files_on_its_command_line(self):
        # As the file manager's "Open With" starts it. Reaching the window's event loop and staying
        # there is what counts here; the window itself is judged by the window tests.
        home = self.user_home()
        program = self.as_user([self.path("usr/bin/reelvane")] +
                               self.media_for_user(home, "rv10_320x240_1s.rm", "audio_ac3.ra"), home)
        time.sleep(3)
        ended_by_itself = program.poll() is not None
        if not ended_by_itself:
            program.send_signal(signal.SIGTERM)
        out, err = program.communicate(timeout=30)
        self.assertFalse(ended_by_itself, f"the program ended by itself:\n{out}{err}")


def mime_types_of(file_name):
    """The types shared-mime-info gives a file name, with their aliases."""
    ns = {"m": "http://www.freedesktop.org/standards/shared-mime-info"}
    found = set()
    for mime in ET.parse(MIME_DATABASE).getroot().findall("m:mime-type", ns):
        patterns = [g.get("pattern") for g in mime.findall("m:glob", ns)]
        if any(p.startswith("*.") and file_name.endswith(p[1:]) for p in patterns):
            found.add(mime.get("type"))
            found.update(a.get("type") for a in mime.findall("m:alias", ns))
    return found


if __name__ == "__main__":
    unittest.main()
