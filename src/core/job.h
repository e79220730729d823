#pragma once
// One job of a batch as a plain value: what the engine needs to know of a job-list entry, taken
// when the batch starts, so that the engine never reads a list or a widget.

#include <string>

namespace core {

struct Job {
    int id = 0;               // the host's key for the job, stable for the batch (the window's row)
    std::string source;       // the source file's path, without surrounding blanks
    std::string formatKey;    // the output's key as the job shows it ("AVI", "MP3")
    bool ticked = true;       // ticked for converting when the batch started
};

}  // namespace core
