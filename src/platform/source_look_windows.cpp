#include <windows.h>

#include "platform/source_look.h"
#include "platform/windows_text.h"

namespace platform {

namespace {

struct ErrorKind {
    DWORD code;
    core::AccessError error;
};

constexpr ErrorKind ErrorKinds[] = {
    {ERROR_ACCESS_DENIED, core::AccessError::PermissionDenied},
    {ERROR_SHARING_VIOLATION, core::AccessError::PermissionDenied},
    {ERROR_LOCK_VIOLATION, core::AccessError::PermissionDenied},
    {ERROR_CRC, core::AccessError::InputOutput},
    {ERROR_READ_FAULT, core::AccessError::InputOutput},
    {ERROR_IO_DEVICE, core::AccessError::InputOutput},
    {ERROR_FILENAME_EXCED_RANGE, core::AccessError::NameTooLong},
    {ERROR_CANT_RESOLVE_FILENAME, core::AccessError::LinkLoop},
};

void NoteError(core::SourceFacts& facts, DWORD code)
{
    facts.error = core::AccessError::Other;
    for (const ErrorKind& kind : ErrorKinds)
        if (kind.code == code) facts.error = kind.error;
    if (facts.error == core::AccessError::Other) facts.systemWords = windows::SystemWords(code);
}

bool IsMissing(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

}  // namespace

core::SourceFacts LookAtSource(const std::string& path)
{
    using Found = core::SourceFacts::Found;
    core::SourceFacts facts;
    const std::wstring name = windows::Wide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        facts.found = IsMissing(code) ? Found::Nothing : Found::Unknown;
        if (facts.found == Found::Unknown) NoteError(facts, code);
        return facts;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        facts.found = Found::Folder;
        return facts;
    }
    // Opening follows links, as reading the source would; the encoder shares the file the same way.
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // Gone between the two looks.
        if (IsMissing(code)) return core::SourceFacts{};
        facts.found = Found::File;
        NoteError(facts, code);
        return facts;
    }
    LARGE_INTEGER size{};
    const bool disk = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size);
    CloseHandle(file);
    if (!disk) {
        facts.found = Found::OtherKind;
        return facts;
    }
    facts.found = Found::File;
    facts.bytes = static_cast<std::uint64_t>(size.QuadPart);
    facts.opened = true;
    return facts;
}

}  // namespace platform
