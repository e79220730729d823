#!/usr/bin/env python3
"""Checks that every translation source lists exactly the texts the code marks today and translates
each of them. Runs the translation tool over the same sources, with the same options as the build's
update_translations target, on a copy, and compares.

Usage: check_translations.py LUPDATE PROJECT_DIR
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

FOLDERS = ["src/app", "src/core", "src/engine", "src/intake"]
PATTERNS = ["*.cpp", "*.h", "*.ui"]
OPTIONS = ["-tr-function-alias", "QT_TR_NOOP+=USER_TEXT", "-locations", "none", "-no-obsolete", "-silent"]


def messages(ts_text):
    """(context, source, translation) of every message; unfinished ones have translation None."""
    found = []
    for context in re.findall(r"<context>(.*?)</context>", ts_text, re.S):
        name = re.search(r"<name>(.*?)</name>", context, re.S).group(1)
        for message in re.findall(r"<message>(.*?)</message>", context, re.S):
            source = re.search(r"<source>(.*?)</source>", message, re.S).group(1)
            translation = re.search(r"<translation( type=\"unfinished\")?>(.*?)</translation>", message, re.S)
            done = translation and not translation.group(1) and translation.group(2)
            found.append((name, source, translation.group(2) if done else None))
    return found


def main():
    lupdate, project = sys.argv[1], sys.argv[2]
    sources = sorted(path for folder in FOLDERS for pattern in PATTERNS
                     for path in glob.glob(os.path.join(project, folder, pattern)))
    failures = []
    for shipped in sorted(glob.glob(os.path.join(project, "translations", "*.ts"))):
        with tempfile.TemporaryDirectory() as work:
            current = os.path.join(work, os.path.basename(shipped))
            shutil.copy(shipped, current)
            subprocess.run([lupdate, *OPTIONS, *sources, "-ts", current], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            with open(shipped, encoding="utf-8") as f:
                before = messages(f.read())
            with open(current, encoding="utf-8") as f:
                after = messages(f.read())
        name = os.path.basename(shipped)
        added = sorted({(c, s) for c, s, _ in after} - {(c, s) for c, s, _ in before})
        gone = sorted({(c, s) for c, s, _ in before} - {(c, s) for c, s, _ in after})
        untranslated = sorted((c, s) for c, s, t in after if t is None and (c, s) not in added)
        for context, source in added:
            failures.append(f"{name}: new text not yet listed: [{context}] {source!r}")
        for context, source in gone:
            failures.append(f"{name}: listed text no longer in the code: [{context}] {source!r}")
        for context, source in untranslated:
            failures.append(f"{name}: not translated: [{context}] {source!r}")
    if failures:
        print("\n".join(failures))
        print("Refresh with `cmake --build --preset default --target update_translations`, then translate "
              "the new entries in translations/*.ts.")
        return 1
    print("every translation is current and complete")
    return 0


if __name__ == "__main__":
    sys.exit(main())
