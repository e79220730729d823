#pragma once
// The Windows files' one place for text at the system's boundary: the program keeps UTF-8 inside
// and hands the system UTF-16, and the system's reasons come back in lower case, as on Linux.

#include <string>

namespace platform::windows {

std::wstring Wide(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

// The system's words for an error code, in lower case and without the closing full stop.
std::string SystemWords(unsigned long code);

// True when the path names a folder in which this user can make a file now; the test makes one,
// as the system's permissions on Windows cannot be read off the folder alone.
// On false, *error (when given) holds the system's code of the refusal.
bool CanMakeFileIn(const std::string& folder, unsigned long* error = nullptr);

}  // namespace platform::windows
