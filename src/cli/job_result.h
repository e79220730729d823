#pragma once
// What became of one input of a batch, as the console program reports it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cli {

struct JobResult {
    std::string source;
    std::string output;  // empty when no output name was chosen
    std::string format;  // the catalogue name
    std::string status;  // "Done", "Failed", "Aborted", or "Not started" after a stop;
        // "Skipped" (its output exists), "Planned" (a dry run)
    std::string reason;  // why a job did not end "Done"; empty when it did
    std::string note;  // for example that the job took the next free name
    double seconds = 0;
    std::uint64_t inputBytes = 0;
    std::uint64_t outputBytes = 0;
    std::optional<std::string> check;  // what reading the output back found; none when not checked
    bool started = false;  // false for jobs that a stop kept from starting
    std::vector<std::string> command;  // the encoder call a dry run would make

    bool Done() const { return status == "Done"; }
    bool Skipped() const { return status == "Skipped"; }
    bool Planned() const { return status == "Planned"; }
};

}  // namespace cli
