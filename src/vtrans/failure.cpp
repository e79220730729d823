#include "failure.h"

#include <array>

#include "system_errors.h"

extern "C" {
#include <libavutil/error.h>
}

namespace vtrans {

namespace {

struct FileCause {
    int number;
    const char* name;  // what the window program reads
    const char* words;  // what a person reading the line reads
};

// Fixed words rather than strerror: the line must not change with the locale.
// One cause a row, laid out by hand.
// clang-format off
constexpr std::array<FileCause, 13> Causes = {{
    {ENOSPC,   "ENOSPC",   "no space left on the device"},
    {EDQUOT,   "EDQUOT",   "disk quota exceeded"},
    {EFBIG,    "EFBIG",    "file too large"},
    {EROFS,    "EROFS",    "read-only file system"},
    {EACCES,   "EACCES",   "permission denied"},
    {EPERM,    "EPERM",    "operation not permitted"},
    {EIO,      "EIO",      "input/output error"},
    {ENOENT,   "ENOENT",   "no such file or folder"},
    {ESTALE,   "ESTALE",   "stale file handle"},
    {ENODEV,   "ENODEV",   "no such device"},
    {ENXIO,    "ENXIO",    "no such device or address"},
    {ENOTCONN, "ENOTCONN", "the file system is no longer connected"},
    {ENOTDIR,  "ENOTDIR",  "not a folder"},
}};
// clang-format on

const FileCause* CauseOf(int code)
{
    for (const FileCause& cause : Causes)
        if (code == AVERROR(cause.number)) return &cause;
    return nullptr;
}

// FFmpeg's own codes are tags far below the system's numbers.
bool IsPlainSystemError(int code) { return code < 0 && code > -4096; }

std::string WithCause(const std::string& what, int code)
{
    if (const FileCause* cause = CauseOf(code)) return what + ": " + cause->words + " [" + cause->name + "]";
    char words[AV_ERROR_MAX_STRING_SIZE] = "";
    av_strerror(code, words, sizeof words);
    std::string text = words[0] ? what + ": " + words : what;
    // Another system error still is one: it is named by its number.
    if (IsPlainSystemError(code)) text += " [errno " + std::to_string(-code) + "]";
    return text;
}

}  // namespace

void NoteDamage(bool tolerant, const char* what)
{
    if (!tolerant) throw Failure{std::string("damaged input (") + what + ")"};
}

std::string WriteFailureText(int code) { return WithCause("cannot write the output", code); }

std::string ReadFailureText(int code) { return WithCause("cannot read input", code); }

std::string OpenFailureText(int code) { return WithCause("cannot read input: Error while opening file", code); }

}  // namespace vtrans
