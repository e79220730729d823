#include "platform/folder_listing.h"

#include <windows.h>

#include <memory>

#include "platform/windows_text.h"

namespace platform {

namespace {

struct SearchCloser {
    void operator()(HANDLE search) const { FindClose(search); }
};

FolderEntry Describe(const WIN32_FIND_DATAW& found)
{
    FolderEntry described{windows::Narrow(found.cFileName)};
    const bool link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    const bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // Links and junctions to folders are not followed: one back up the tree would never end the walk.
    described.isFolder = folder && !link;
    described.isFile = !folder;
    return described;
}

}  // namespace

std::optional<std::vector<FolderEntry>> ListFolder(const std::string& path)
{
    const std::string pattern = path.empty() || path.back() == '/' || path.back() == '\\' ? path + "*" : path + "/*";
    WIN32_FIND_DATAW found{};
    const HANDLE first = FindFirstFileExW(windows::Wide(pattern).c_str(), FindExInfoBasic, &found,
                                          FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (first == INVALID_HANDLE_VALUE) {
        // A folder with nothing in it still has "." and "..": no entry at all means no folder.
        return std::nullopt;
    }
    std::unique_ptr<void, SearchCloser> search(first);
    std::vector<FolderEntry> entries;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        entries.push_back(Describe(found));
    } while (FindNextFileW(first, &found));
    if (GetLastError() != ERROR_NO_MORE_FILES) return std::nullopt;
    return entries;
}

}  // namespace platform
