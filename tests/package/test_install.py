"""`cmake --install` into a throwaway prefix, then the installed window program run there by
whoever runs the tests (root on the build machines) with a home folder of its own: it keeps its
settings in that home and leaves the prefix exactly as the install step left it, so removing what
was installed removes everything. A prefix that its user can write (root's /usr, or this test's own
folder for anyone) is the case that matters: the program must not write there just because it can.

CTest passes CMAKE_COMMAND and BUILD_DIR (the build to install)."""

import os
import shutil
import subprocess
import tempfile
import unittest

from virtual_display import VirtualDisplay

CMAKE = os.environ["CMAKE_COMMAND"]
BUILD_DIR = os.environ["BUILD_DIR"]


def snapshot(folder):
    """Every entry under folder with what a write would change: a folder's times change too when
    a file was made in it and removed again."""
    found = {}
    for parent, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.join(parent, name)
            info = os.lstat(path)
            found[os.path.relpath(path, folder)] = (info.st_mode, info.st_size, info.st_mtime_ns, info.st_ctime_ns)
    return found


class InstalledIntoAPrefix(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="reelvane-install-")
        cls.prefix = os.path.join(cls.work, "prefix")
        installed = subprocess.run([CMAKE, "--install", BUILD_DIR, "--prefix", cls.prefix],
                                   capture_output=True, text=True, timeout=120)
        if installed.returncode != 0:
            raise RuntimeError("cmake --install failed:\n" + installed.stdout + installed.stderr)
        cls.program = os.path.join(cls.prefix, "bin/reelvane")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work)

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="home-", dir=self.work)
        os.mkdir(os.path.join(self.home, "runtime"), 0o700)
        self.before = snapshot(self.prefix)

    def environment(self, **more):
        env = {"PATH": "/usr/bin:/bin", "HOME": self.home, "XDG_RUNTIME_DIR": os.path.join(self.home, "runtime"),
               "LC_ALL": "C.UTF-8", "LANGUAGE": ""}
        env.update(more)
        return env

    def check_install(self, **more):
        checked = subprocess.run([self.program, "--check-install"], env=self.environment(**more), cwd=self.home,
                                 capture_output=True, text=True, timeout=60)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        return dict(line.split(": ", 1) for line in checked.stdout.splitlines() if ": " in line)

    def test_the_install_report_names_the_users_folder(self):
        program_folder = os.path.join(self.prefix, "lib/reelvane") + "/"
        cases = [({}, os.path.join(self.home, ".config/Reelvane/vevazu.ini")),
                 ({"XDG_CONFIG_HOME": os.path.join(self.home, "elsewhere")},
                  os.path.join(self.home, "elsewhere/Reelvane/vevazu.ini"))]
        for more, settings in cases:
            with self.subTest(**more):
                home = snapshot(self.home)
                report = self.check_install(**more)
                self.assertEqual(report["Program folder"], program_folder)
                self.assertEqual(report["Settings file"], settings + " (the user's folder: an installed copy)")
                # A check writes nothing: no settings file, no job list, no lock (it runs in the home).
                self.assertEqual(snapshot(self.home), home)
        self.assertEqual(snapshot(self.prefix), self.before)

    def test_closing_the_window_keeps_the_settings_in_the_home_and_leaves_the_prefix_alone(self):
        with VirtualDisplay() as display:
            window = subprocess.Popen([self.program], env=self.environment(DISPLAY=display.name, QT_QPA_PLATFORM="xcb"),
                                      cwd=self.home, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            try:
                shown = display.wait_for_windows(window.pid, 60)
                self.assertTrue(shown, "the main window never appeared")
                for each in shown:
                    display.close(each)
                output, _ = window.communicate(timeout=60)
            finally:
                if window.poll() is None:
                    window.kill()
                    window.wait()
        self.assertEqual(window.returncode, 0, output)
        self.assertEqual(snapshot(self.prefix), self.before, "nothing under the prefix may change")
        with open(os.path.join(self.home, ".config/Reelvane/vevazu.ini"), encoding="utf-8") as saved:
            self.assertIn("[General]", saved.read(), "closing the window saves the settings in the user's folder")


if __name__ == "__main__":
    unittest.main()
