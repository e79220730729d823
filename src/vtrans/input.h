// Opening the input in its three modes: direct, tolerant ("DS:\\" prefix)
// and forced QuickTime; a .ram metafile names the real input.
#pragma once

#include <cstdint>
#include <string>

struct AVFormatContext;

namespace vtrans {

// Lets a blocking library call give up once its deadline has passed.
struct Deadline {
    int64_t untilMicros = 0;  // 0 = no deadline
    void arm(int64_t micros);
    void disarm() { untilMicros = 0; }
    bool passed() const;
};

struct OpenedInput {
    AVFormatContext* context = nullptr;
    bool tolerant = false;
};

// On failure returns false with a short reason (no user text in it).
bool openInput(const std::string& argument, const std::string& forcedFormat,
               Deadline& deadline, OpenedInput& opened, std::string& reason);

bool hasTolerantPrefix(const std::string& argument);
std::string stripTolerantPrefix(const std::string& argument);

}  // namespace vtrans
