#pragma once
// The files a batch converts, from the files, folders and "-" named on the command line.

#include <istream>
#include <string>
#include <vector>

namespace cli {

struct InputList {
    std::vector<std::string> files;  // absolute paths, each once, in the order named
    std::vector<std::string> throughFolders;  // one for each file: the folder named that held it, or empty
    std::vector<std::string> problems;  // one line per input that does not exist or cannot be read
    std::vector<std::string> notes;  // inputs that share a base name, and the like
};

// How the names read from standard input end: a line end, or a NUL character (find -print0), the
// only byte no path can hold, so a name with blanks, quotes or line ends arrives whole.
enum class NameEnd { Line, Nul };

// A folder gives its RealMedia files and those of its sub-folders; a file is taken whatever its
// extension; "-" reads paths from standard input, each ending as nameEnd says. Relative paths start
// at workingFolder. With keepFolders, files of different sub-folders never share an output name.
// A file named on its own that lies below one of keptRoots counts as found in the deepest of them.
InputList GatherInputs(const std::vector<std::string>& named, std::istream& standardInput,
                       const std::string& workingFolder, NameEnd nameEnd = NameEnd::Line, bool keepFolders = false,
                       const std::vector<std::string>& keptRoots = {});

// The path from workingFolder when it is relative; "." and ".." parts are resolved by the text.
std::string AbsolutePath(const std::string& path, const std::string& workingFolder);

}  // namespace cli
