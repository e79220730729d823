#pragma once
// One job of a batch as a plain value: what the engine needs to know of a job-list entry and every
// setting its encoder call is built from, taken when the batch starts, so that neither the engine
// nor the command builder reads a list or a widget.

#include <string>

namespace core {

// One selector's choice as it stood: the item's index (-1 when none) and its text.
struct Chosen {
    int index = -1;
    std::string text;
};

struct Choices {
    std::string format;  // the output format's name, as listed
    Chosen videoCodec, videoSize, videoBitrate, videoFramerate, audioCodec, audioBitrate, audioChannels, samplingRate,
        aspectRatio, letterBox;
    std::string volumeFactor = "50";  // as the volume track bar sends it
    std::string outputFolder;  // as typed, blanks and all
    bool overwrite = false;  // an existing file of the output's name may be replaced
};

struct Job {
    int id = 0;  // the host's key for the job: its row's id, never another job's
    std::string source;  // the source file's path, without surrounding blanks
    std::string formatKey;  // the output's key as the job shows it ("AVI", "MP3")
    bool ticked = true;  // ticked for converting when the batch started
    std::string sourceVideoSize;  // the source's picture size as measured: "320 x 240", "0 x 0", "Unknown"
    Choices choices;
};

}  // namespace core
