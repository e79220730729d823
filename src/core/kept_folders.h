#pragma once
// Keeping the folder structure: a file that came in through a folder is written below the output
// folder in a sub-folder named after that folder and its own path below it, so that two "01.ra" of
// different albums stay apart.

#include <string>

namespace core {

// Where below the output folder a job's output goes.
struct KeptFolder {
    std::string path;  // parts joined by PathSeparator; empty: the output folder itself
    std::string problem;  // why the file cannot keep its place, in plain words; empty when it can

    bool operator==(const KeptFolder&) const = default;
};

// The folder's own name, then the source's folders below it: folder /music/Rock and source
// /music/Rock/Band/Album/01.ra give Rock/Band/Album. No folder (a file added on its own) gives the
// output folder itself. The parts are the file system's bytes, whatever they hold (blanks,
// quotes, a leading dash, line ends, bytes that are not UTF-8); "." and ".." are read as the text
// means them ("/music/." is "/music"), so the path never leaves the output folder, and a source
// that is then not below its folder is a problem.
KeptFolder KeptFolderOf(const std::string& throughFolder, const std::string& source);

// The folder a job's output is written into.
std::string OutputFolderOf(const std::string& outputFolder, const KeptFolder& kept);

// "cannot make the folder FOLDER: WHY", WHY in the system's words.
std::string CannotMakeFolderText(const std::string& folder, const std::string& why);

}  // namespace core
