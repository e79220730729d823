#include "cli/input_list.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/job_outcome.h"
#include "core/kept_folders.h"
#include "core/output_naming.h"
#include "core/path_parts.h"
#include "core/utf8_text.h"
#include "intake/folder_scan.h"
#include "platform/platform.h"
#include "platform/source_look.h"

namespace cli {

std::string AbsolutePath(const std::string& path, const std::string& workingFolder)
{
    const std::string joined = platform::RootLength(path) > 0 ? path : workingFolder + "/" + path;
    const size_t root = platform::RootLength(joined);
    const std::vector<std::string> parts =
        core::ResolvedParts(std::string_view(joined).substr(root), platform::PathSeparators());
    // The root in the program's own form ("C:/", never "C:\"), as every part after it.
    std::string absolute = joined.substr(0, root);
    std::replace(absolute.begin(), absolute.end(), '\\', '/');
    for (size_t i = 0; i < parts.size(); ++i) absolute += (i > 0 ? "/" : "") + parts[i];
    return absolute;
}

namespace {

// The deepest of the roots that holds the file, or empty: below as a kept folder judges it.
std::string RootHolding(const std::string& file, const std::vector<std::string>& roots)
{
    std::string deepest;
    for (const std::string& root : roots)
        if (root.size() > deepest.size() && core::KeptFolderOf(root, file).problem.empty()) deepest = root;
    return deepest;
}

}  // namespace

InputList GatherInputs(const std::vector<std::string>& named, std::istream& standardInput,
                       const std::string& workingFolder, NameEnd nameEnd, bool keepFolders,
                       const std::vector<std::string>& keptRoots)
{
    std::vector<std::string> roots;
    roots.reserve(keptRoots.size());
    for (const std::string& root : keptRoots) roots.push_back(AbsolutePath(root, workingFolder));

    std::vector<std::string> given;
    for (const std::string& input : named) {
        if (input != "-") {
            given.push_back(input);
            continue;
        }
        const char end = nameEnd == NameEnd::Nul ? '\0' : '\n';
        for (std::string name; std::getline(standardInput, name, end);) {
            // A list written on Windows ends its lines with CR LF; a NUL-ended name is taken as it is.
            if (nameEnd == NameEnd::Line && !name.empty() && name.back() == '\r') name.pop_back();
            if (!name.empty()) given.push_back(name);
        }
    }

    // The messages are lines of their own: a line end in a name must not split one.
    const auto shown = [](const std::string& name) { return core::PrintableText(name); };
    InputList list;
    std::set<std::string> seen;
    std::map<std::string, std::string> byBaseName;
    auto take = [&](const std::string& file, const std::string& throughFolder) {
        if (!seen.insert(file).second) return;
        const core::KeptFolder kept = keepFolders ? core::KeptFolderOf(throughFolder, file) : core::KeptFolder{};
        const std::string base = kept.path + core::PathSeparator + core::BaseNameOf(file);
        if (auto [first, fresh] = byBaseName.emplace(base, file); !fresh)
            list.notes.push_back(shown(file) + " has the same name as " + shown(first->second) +
                                 "; its output takes the next free name");
        list.files.push_back(file);
        list.throughFolders.push_back(throughFolder);
    };
    for (const std::string& input : given) {
        const std::string path = AbsolutePath(input, workingFolder);
        const core::SourceLook look = core::JudgeSource(platform::LookAtSource(path));
        if (look.state == core::SourceState::Folder) {
            std::vector<std::string> unreadable;
            for (const std::string& file : intake::RealMediaFilesUnder(path, &unreadable)) take(file, path);
            for (const std::string& folder : unreadable) list.problems.push_back(shown(folder) + ": cannot be read");
        } else if (look.state == core::SourceState::Gone) {
            list.problems.push_back(shown(input) + ": does not exist");
        } else if (look.state == core::SourceState::Readable || look.state == core::SourceState::Empty) {
            // An empty file is a job that fails at once with its reason, as in the window.
            take(path, RootHolding(path, roots));
        } else {
            list.problems.push_back(shown(input) + ": " + core::SourceProblemText(look));
        }
    }
    return list;
}

}  // namespace cli
