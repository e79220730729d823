"""A collection of RealMedia files whose names a shell, an option parser or a list of one name a line
would break, for the tests of the recipes that spread a collection over many machines."""

import shutil

# Every extension the recipes must find, in several letter cases.
NAMES = ['quote" -f null "x.rm', "-dash.rm", "blank name.RA", "it's.ram", "two\nlines.rmvb", "plain.Rm",
         "$(touch pwned).rm", "star *.rm"]


def copy_source(source, path):
    """A copy of source at path; a .ram path gets a metafile that names source, as .ram files are."""
    if path.lower().endswith(".ram"):
        with open(path, "w") as metafile:
            metafile.write(source + "\n")
    else:
        shutil.copyfile(source, path)
