#pragma once
// One job of a batch as a plain value: everything its run needs, made once on the host's thread
// when the batch starts, so that neither the engine nor the command builder reads a list, a widget
// or the host's settings while the job runs.

#include <optional>
#include <string>
#include <vector>

#include "core/input_mode.h"
#include "core/kept_folders.h"

namespace core {

struct Recipe;
struct ChoiceSheet;

// One selector's choice as it stood: the item's index (-1 when none) and its text. Only the
// resolving of the settings reads it.
struct Chosen {
    int index = -1;
    std::string text;
};

enum class ChannelsSetting { Unset, Stereo, Mono };
enum class AspectSetting { Unset, FourByThree, SixteenByNine };

struct VideoBitrateSetting {
    enum class Kind { Unset, Bitrate, Quality };
    Kind kind = Kind::Unset;
    std::string value;  // the kilobits before the unit, or the constant-quality level

    bool operator==(const VideoBitrateSetting&) const = default;
};

struct FrameRateSetting {
    bool automatic = false;  // "Auto": the encoder keeps the source's rate
    std::string fps;  // empty: no rate option

    bool operator==(const FrameRateSetting&) const = default;
};

// The settings of a job's format as the values its encoder options carry.
struct EncoderSettings {
    std::string videoCodec;  // lower case
    std::string audioCodec;
    std::string videoSize;  // "320x240"; empty: no size option
    bool letterbox = false;  // bars keep the source's aspect inside videoSize
    VideoBitrateSetting videoBitrate;
    FrameRateSetting frameRate;
    std::optional<std::string> audioBitrate;  // the kilobits; nullopt: no option
    std::optional<std::string> sampleRate;  // the hertz; nullopt: "Auto"
    ChannelsSetting channels = ChannelsSetting::Unset;
    AspectSetting aspect = AspectSetting::Unset;
    std::string volumeFactor = "50";  // as the volume track bar sends it

    bool operator==(const EncoderSettings&) const = default;
};

struct Job {
    int id = 0;  // the host's key for the job: its row's id, never another job's
    std::string source;  // the source file's path, without surrounding blanks
    bool ticked = true;  // ticked for converting when the batch started
    std::string sourceVideoSize;  // the source's picture size as measured: "320 x 240", "0 x 0", "Unknown"
    const Recipe* recipe = nullptr;  // the format's option order; nullptr when no format is chosen
    EncoderSettings settings;
    std::string outputExtension;  // without its dot, lower case: "avi"
    std::vector<InputMode> inputModes;  // the first attempt's, then the retry's
    std::string outputFolder;  // as typed, blanks and all
    KeptFolder keptFolder;  // where below the output folder; none unless the folder structure is kept
    bool overwrite = false;  // an existing file of the output's name may be replaced
    int threadBudget = 0;  // the threads its encoder may use; 0: as many as the encoder sees fit
};

// What a batch takes of one entry of its list.
struct JobEntry {
    int id = 0;
    std::string source;  // without surrounding blanks
    std::string formatKey;  // the entry's "Output" text ("AVI", "MP3")
    bool ticked = true;
    std::string sourceVideoSize;  // the entry's "Video Size" text
    std::string throughFolder = {};  // the folder the source was added through; empty for none
};

// The job of an entry with the settings as they stand: the sheet's format, choices, folder and
// overwrite option, where below the folder when the folder structure is kept, and the volume
// factor the track bar sends.
Job MakeJob(const JobEntry& entry, const ChoiceSheet& settings, const std::string& volumeFactor);

}  // namespace core
