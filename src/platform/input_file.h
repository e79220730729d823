#pragma once
// Reading a file's bytes at any offset, for analysers that ask for the parts they need.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/native_handle.h"

namespace platform {

class InputFile {
public:
    // Opens the file for reading; nullptr when it is missing, unreadable or not a regular file.
    // The path's bytes are used as they stand, whatever letters it holds.
    static std::unique_ptr<InputFile> Open(const std::string& path);

    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::uint64_t Size() const { return size_; }

    // Reads at most maxBytes from offset; returns how many came (0 at the end or on a read error).
    std::size_t ReadAt(std::uint64_t offset, unsigned char* buffer, std::size_t maxBytes);

private:
    InputFile(NativeHandle fd, std::uint64_t size) : fd_(fd), size_(size) {}

    NativeHandle fd_;
    std::uint64_t size_;
};

}  // namespace platform
