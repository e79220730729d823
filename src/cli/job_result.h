#pragma once
// What became of one input of a batch, as the console program reports it.

#include <cstdint>
#include <optional>
#include <string>

namespace cli {

struct JobResult {
    std::string source;
    std::string output;            // empty when no output name was chosen
    std::string format;            // the catalogue name
    std::string status;            // "Done", "Failed", "Aborted", or "Not started" after a stop
    std::string reason;            // why a job did not end "Done"; empty when it did
    std::string note;              // for example that the job took the next free name
    double seconds = 0;
    std::uint64_t inputBytes = 0;
    std::uint64_t outputBytes = 0;
    std::optional<std::string> check;   // what reading the output back found; none when not checked
    bool started = false;               // false for jobs that a stop kept from starting

    bool Done() const { return status == "Done"; }
};

}  // namespace cli
