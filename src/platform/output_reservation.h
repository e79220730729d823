#pragma once
// Claiming an output file name before the encoder writes it, so that several jobs, and several
// programs writing into one folder, never pick the same name.

#include <memory>
#include <string>

namespace platform {

class OutputReservation {
public:
    enum class Kind {
        Created,    // the name was free; an empty file of that name is ours now
        Taken,      // an existing file that may be overwritten, held by us alone
    };

    // Claims the path atomically: creates it when no file of that name exists; with takeExisting,
    // an existing file that no other holder claims is claimed as it is (its content untouched).
    // Returns nullptr when the name is in use (or the folder cannot be written).
    static std::unique_ptr<OutputReservation> Reserve(const std::string& path, bool takeExisting);

    // Gives the claim up; the file stays as it is.
    ~OutputReservation();
    OutputReservation(const OutputReservation&) = delete;
    OutputReservation& operator=(const OutputReservation&) = delete;

    const std::string& Path() const { return path_; }
    Kind How() const { return how_; }

private:
    OutputReservation(std::string path, int fd, Kind how) : path_(std::move(path)), fd_(fd), how_(how) {}

    std::string path_;
    int fd_;
    Kind how_;
};

}  // namespace platform
