#pragma once
// Claiming an output file name before the encoder writes it, so that several jobs, and several
// programs writing into one folder, never pick the same name; and telling why a name cannot be had.

#include <memory>
#include <string>

#include "platform/native_handle.h"

namespace platform {

// Why no new file can be had under a name. Only a name that is in use asks for another name; the
// other refusals hold for every name of that folder or length.
struct NameRefusal {
    enum class Kind {
        None,  // the name can be had
        InUse,  // a file (or anything else) of that name exists, or another holder claims it
        NameTooLong,  // the system refuses a name of that length
        FolderRefused,  // the folder takes no new files (no permission, read-only, full, gone)
    };
    Kind kind = Kind::None;
    std::string systemWords;  // FolderRefused: the system's reason in lower case ("permission denied")
};

class OutputReservation {
public:
    enum class Kind {
        Created,  // the name was free; an empty file of that name is ours now
        Taken,  // an existing file that may be overwritten, held by us alone
    };

    struct Claim {
        std::unique_ptr<OutputReservation> reservation;  // set when the name is ours
        NameRefusal refusal;  // why not, otherwise
    };

    // Claims the path atomically: creates it when no file of that name exists; with takeExisting,
    // an existing file that no other holder claims is claimed as it is (its content untouched).
    static Claim Reserve(const std::string& path, bool takeExisting);

    // Gives the claim up; the file stays as it is.
    ~OutputReservation();
    OutputReservation(const OutputReservation&) = delete;
    OutputReservation& operator=(const OutputReservation&) = delete;

    const std::string& Path() const { return path_; }
    Kind How() const { return how_; }

private:
    OutputReservation(std::string path, NativeHandle fd, Kind how) : path_(std::move(path)), fd_(fd), how_(how) {}

    std::string path_;
    NativeHandle fd_;
    Kind how_;
};

// The same question without claiming the name, for a program that names one output at a time:
// InUse when a file of that name exists (a folder of that name does not count), then the length
// of the name, then whether the folder takes new files.
NameRefusal LookAtOutputName(const std::string& path);

// Whether this user can make new files in the folder: None, or FolderRefused with the reason.
NameRefusal FolderRefusal(const std::string& folder);

}  // namespace platform
