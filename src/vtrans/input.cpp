/*
 * Turns the input argument into an opened and probed demuxer context. OpenInput takes off the
 * tolerant prefix, looks up a forced demuxer and hands the path to OpenOne, either directly or
 * entry by entry from a metafile until one opens. OpenOne checks a local file through the system
 * first, so that the reason can name the cause, and then lets FFmpeg open it under the caller's
 * Deadline. The identity recorded there is what FileShortened later compares with the disk.
 */
#include "input.h"

#include <fstream>
#include <vector>

#include "codec_map.h"
#include "containers.h"
#include "failure.h"
#include "interrupt.h"
#include "os.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/time.h>
}

namespace vtrans {

namespace {

constexpr int64_t LocalOpenMicros = 20 * 1000000LL;  // probing a local file
constexpr int64_t NetworkOpenMicros = 5 * 1000000LL;  // an unreachable host
constexpr size_t MaxMetafileBytes = size_t{64} * 1024;
constexpr int64_t MostProbedBytes = 20000000;  // the tolerant mode's probe size

const char TolerantPrefix[] = "DS:\\\\";

int InterruptCallback(void* opaque) { return static_cast<Deadline*>(opaque)->Passed() ? 1 : 0; }

}  // namespace

bool IsNetworkEntry(const std::string& entry)
{
    size_t colon = entry.find("://");
    if (colon == std::string::npos || colon < 2) return false;
    return LowerAscii(entry.substr(0, colon)) != "file";
}

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must exist and be hexadecimal: "%20" becomes a space, while "100%" and "%zz"
        // stay as written.
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::string LocalPathOf(const std::string& entry, const std::string& metafilePath)
{
    std::string path = entry;
    // Only a file URL is percent-decoded; in a plain path a '%' is an ordinary character of the
    // name.
    if (LowerAscii(path.substr(0, 7)) == "file://") {
        path = PercentDecoded(path.substr(7));
        // file://localhost/path names the same file as file:///path
        if (LowerAscii(path.substr(0, 9)) == "localhost") path = path.substr(9);
    }
    // "clip.rm" named in "/a/list.ram" becomes "/a/clip.rm". With an empty metafile path it stays
    // relative to the working directory.
    if (!path.empty() && path[0] != '/') {
        size_t slash = metafilePath.find_last_of('/');
        if (slash != std::string::npos) path = metafilePath.substr(0, slash + 1) + path;
    }
    return path;
}

namespace {

// The demuxer gives up alike on data it cannot make sense of and on a disk that fails under it
// (some demuxers even name bad data an I/O error): a plain read of what it probes tells them apart.
std::string OpenFailureOf(const std::string& path)
{
    const int error = os::ReadThrough(path, MostProbedBytes);
    return error < 0 ? OpenFailureText(error) : "cannot read input: Error while opening file";
}

bool OpenOne(const std::string& url, const AVInputFormat* format, bool tolerant, bool network, Deadline& deadline,
             OpenedInput& opened, std::string& reason)
{
    os::FileFacts st;
    if (!network) {
        st = os::LookAt(url);
        if (st.error != 0) {
            reason = OpenFailureText(st.error);
            return false;
        }
        if (!st.regular) {
            reason = "cannot read input: Error while opening file";
            return false;
        }
        if (st.bytes == 0) {
            reason = "cannot read input: empty file";
            return false;
        }
        // The demuxer's own open would say only that it failed: a file the user may not read is
        // no damaged file.
        if (const int error = os::ReadThrough(url, 0); error != 0) {
            reason = OpenFailureText(error);
            return false;
        }
    }
    AVFormatContext* ctx = avformat_alloc_context();
    if (!ctx) {
        reason = "out of memory";
        return false;
    }
    // Set before the open, which may itself block. The context keeps a pointer to the deadline, so
    // the Deadline must outlive the context.
    ctx->interrupt_callback.callback = InterruptCallback;
    ctx->interrupt_callback.opaque = &deadline;
    AVDictionary* options = nullptr;
    if (tolerant) {
        // Missing presentation times are generated and packets marked corrupt are dropped. The
        // larger probe, up to 20 seconds of stream, finds streams that start late or behind
        // damage.
        ctx->flags |= AVFMT_FLAG_GENPTS | AVFMT_FLAG_DISCARD_CORRUPT;
        av_dict_set(&options, "probesize", std::to_string(MostProbedBytes).c_str(), 0);
        av_dict_set(&options, "analyzeduration", "20000000", 0);
    }
    if (network) {
        // One stalled operation may take 4 s, less than the 5 s allowed for opening and probing
        // together.
        av_dict_set(&options, "timeout", "4000000", 0);  // rtsp, http, tcp (us)
        av_dict_set(&options, "rw_timeout", "4000000", 0);
    }
    // One time limit covers both the open and the stream probe. Each way out disarms it, because
    // the callback stays installed and a passed deadline would abort every later read.
    deadline.Arm(network ? NetworkOpenMicros : LocalOpenMicros);
    int rc = avformat_open_input(&ctx, url.c_str(), format, &options);
    av_dict_free(&options);
    if (rc < 0) {
        deadline.Disarm();
        reason = network ? "cannot reach the network input: Error while opening file" : OpenFailureOf(url);
        return false;  // avformat_open_input freed the context
    }
    rc = avformat_find_stream_info(ctx, nullptr);
    deadline.Disarm();
    if (rc < 0 || ctx->nb_streams == 0) {
        // The open succeeded, so here the context is still ours to close, unlike after a failed
        // open.
        avformat_close_input(&ctx);
        reason = network ? "cannot read input: Error while opening file" : OpenFailureOf(url);
        return false;
    }
    // From here the caller owns the context. On failure `opened` is left untouched, so the next
    // metafile entry can reuse it.
    opened.context = ctx;
    opened.tolerant = tolerant;
    if (!network) opened.file = {url, st.device, st.inode, static_cast<int64_t>(st.bytes)};
    return true;
}

}  // namespace

std::vector<std::string> MetafileEntries(const std::string& text)
{
    std::vector<std::string> entries;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string entry = text.substr(begin, end - begin);
        // Advanced before the skips below, so that a blank or '#' line cannot loop forever. "a",
        // "", "#b" and " c" on four lines give "a" and "c".
        begin = end + 1;
        while (!entry.empty() && (entry.back() == '\r' || entry.back() == ' ' || entry.back() == '\t'))
            entry.pop_back();
        size_t first = entry.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        entry = entry.substr(first);
        if (entry[0] == '#') continue;
        entries.push_back(entry);
    }
    return entries;
}

namespace {

bool ReadMetafile(const std::string& path, std::vector<std::string>& entries)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string text(MaxMetafileBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file longer than the 64 KiB buffer is read only that far; a shorter one leaves padding
    // that is cut off here.
    text.resize(static_cast<size_t>(in.gcount()));
    entries = MetafileEntries(text);
    return true;
}

}  // namespace

bool FileShortened(const FileIdentity& file)
{
    if (file.path.empty()) return false;
    const os::FileFacts now = os::LookAt(file.path);
    // A file replaced under the same name has another inode and does not count, nor does one that
    // has grown or can no longer be looked at.
    return now.error == 0 && now.device == file.device && now.inode == file.inode &&
        static_cast<int64_t>(now.bytes) < file.bytes;
}

void Deadline::Arm(int64_t micros) { untilMicros = av_gettime_relative() + micros; }

// With no deadline armed, only a stop or an interrupt makes this true.
bool Deadline::Passed() const { return Stopped() || (untilMicros != 0 && av_gettime_relative() > untilMicros); }

bool Deadline::Stopped() const { return PendingInterrupt() != 0 || (stop && stop->load(std::memory_order_acquire)); }

bool HasTolerantPrefix(const std::string& argument)
{
    // sizeof counts the terminating null, hence the minus one. The match is case-sensitive, and a
    // shorter argument does not match.
    return argument.compare(0, sizeof TolerantPrefix - 1, TolerantPrefix) == 0;
}

std::string StripTolerantPrefix(const std::string& argument)
{
    return HasTolerantPrefix(argument) ? argument.substr(sizeof TolerantPrefix - 1) : argument;
}

bool OpenInput(const std::string& argument, const std::string& forcedFormat, Deadline& deadline, OpenedInput& opened,
               std::string& reason)
{
    const bool tolerant = HasTolerantPrefix(argument);
    const std::string path = StripTolerantPrefix(argument);
    if (path.empty()) {
        reason = "no input given";
        return false;
    }
    const AVInputFormat* format = nullptr;
    if (!forcedFormat.empty()) {
        // FFmpeg knows the QuickTime demuxer as "mov". A name it does not know gives null, which
        // leaves the format to be detected.
        std::string name = LowerAscii(forcedFormat) == "qt" ? "mov" : LowerAscii(forcedFormat);
        format = av_find_input_format(name.c_str());
    }

    if (ExtensionOf(path) != "ram") {
        if (IsNetworkEntry(path)) return OpenOne(path, format, tolerant, true, deadline, opened, reason);
        return OpenOne(LocalPathOf(path, ""), format, tolerant, false, deadline, opened, reason);
    }

    std::vector<std::string> entries;
    if (!ReadMetafile(path, entries)) {
        reason = "cannot read input: Error while opening file";
        return false;
    }
    // Stands when there are no entries or all are skipped; otherwise each failed open overwrites
    // it, so the caller sees the last failure.
    reason = "the metafile names no usable input";
    for (const auto& entry : entries) {
        const bool network = IsNetworkEntry(entry);
        const std::string url = network ? entry : LocalPathOf(entry, path);
        if (!network && ExtensionOf(url) == "ram") continue;  // no nesting
        if (OpenOne(url, format, tolerant, network, deadline, opened, reason)) return true;
    }
    return false;
}

}  // namespace vtrans
