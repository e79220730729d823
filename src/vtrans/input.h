// Opening the input in its three modes: direct, tolerant ("DS:\\" prefix)
// and forced QuickTime; a .ram metafile names the real input.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

struct AVFormatContext;

namespace vtrans {

// Lets a blocking library call give up once its deadline has passed, or at
// once when the run stops or is interrupted.
struct Deadline {
    int64_t untilMicros = 0;  // 0 = no deadline
    const std::atomic<bool>* stop = nullptr;
    void Arm(int64_t micros);
    void Disarm() { untilMicros = 0; }
    bool Passed() const;
    bool Stopped() const;
};

// A local file as it was when it opened, to tell later whether it changed under the run.
struct FileIdentity {
    std::string path;  // empty for a network input
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t bytes = 0;
};

struct OpenedInput {
    AVFormatContext* context = nullptr;
    bool tolerant = false;
    FileIdentity file;
};

// True when the file that opened is still there and holds fewer bytes than it did: another
// program cut it short (or wrote it anew) while the run read it.
bool FileShortened(const FileIdentity& file);

// On failure returns false with a short reason (no user text in it).
bool OpenInput(const std::string& argument, const std::string& forcedFormat, Deadline& deadline, OpenedInput& opened,
               std::string& reason);

// A .ram metafile: its entries in order, without blank and '#' lines.
std::vector<std::string> MetafileEntries(const std::string& text);
bool IsNetworkEntry(const std::string& entry);  // rtsp://, http://, pnm://, ...
// A local entry (plain or file:// URL) as a path; relative to the metafile.
std::string LocalPathOf(const std::string& entry, const std::string& metafilePath);

bool HasTolerantPrefix(const std::string& argument);
std::string StripTolerantPrefix(const std::string& argument);

}  // namespace vtrans
